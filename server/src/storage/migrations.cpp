/*
 * Applies pending migrations one at a time, each in its own exclusive transaction, rereading the
 * version each round so that changes made by another instance are taken into account.
 */
#include "storage/migrations.hpp"

#include <spdlog/spdlog.h>

#include <stdexcept>
#include <string>

#include "storage/transaction.hpp"

namespace mirtel::storage {

int migrate(Connection& connection, const std::vector<Migration>& migrations) {
  // The last entry is taken as the newest, so the list must be in ascending version order.
  const int newest = migrations.empty() ? 0 : migrations.back().version;
  while (true) {
    Transaction transaction(connection, TransactionMode::kExclusive);
    const int current = connection.schema_version();
    // A database left by a newer server is refused instead of being run with a schema this code
    // does not know.
    if (current > newest) {
      throw std::runtime_error("database schema version " + std::to_string(current) +
                               " is newer than this server knows (" + std::to_string(newest) + ")");
    }
    const Migration* next = nullptr;
    // Takes the first version above the current one: with versions 1 to 5 and current 3, version 4
    // runs now and version 5 on the next round.
    for (const auto& migration : migrations) {
      if (migration.version > current) {
        next = &migration;
        break;
      }
    }
    if (next == nullptr) return current;
    const bool postgres = connection.engine() == Engine::kPostgres;
    // Uses the PostgreSQL text only when one exists; otherwise the shared text runs on either
    // engine.
    connection.execute_fixed(postgres && next->postgres_sql != nullptr ? next->postgres_sql
                                                                       : next->sql);
    // The new version is written in the same transaction as the migration, so both are committed
    // together.
    connection.set_schema_version(next->version);
    transaction.commit();
    spdlog::info("database migrated to {} ({})", next->version, next->name);
  }
}

}  // namespace mirtel::storage
