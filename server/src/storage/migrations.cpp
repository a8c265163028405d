#include "storage/migrations.hpp"

#include <spdlog/spdlog.h>

#include <stdexcept>
#include <string>

#include "storage/transaction.hpp"

namespace mirtel::storage {
namespace {

int user_version(Connection& connection) {
  auto query = connection.prepare("PRAGMA user_version");
  query.step();
  return static_cast<int>(query.integer(0));
}

}  // namespace

int migrate(Connection& connection, const std::vector<Migration>& migrations) {
  int current = user_version(connection);
  const int newest = migrations.empty() ? 0 : migrations.back().version;
  if (current > newest) {
    throw std::runtime_error("database schema version " + std::to_string(current) +
                             " is newer than this server knows (" + std::to_string(newest) + ")");
  }
  for (const auto& migration : migrations) {
    if (migration.version <= current) continue;
    Transaction transaction(connection, TransactionMode::kWrite);
    connection.execute_fixed(migration.sql);
    // PRAGMA takes no bound values; the version is a number from our own files.
    const std::string set_version = "PRAGMA user_version = " + std::to_string(migration.version);
    connection.execute_fixed(set_version.c_str());
    transaction.commit();
    spdlog::info("database migrated to {} ({})", migration.version, migration.name);
    current = migration.version;
  }
  return current;
}

void enable_write_ahead_log(Connection& connection) {
  auto query = connection.prepare("PRAGMA journal_mode = WAL");
  if (!query.step() || query.text(0) != "wal")
    throw std::runtime_error("could not enable WAL mode");
}

}  // namespace mirtel::storage
