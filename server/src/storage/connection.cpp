/*
 * Opens a SQLite file, creating it if needed, and keeps one prepared statement per distinct SQL
 * text for reuse.
 */
#include "storage/connection.hpp"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

namespace mirtel::storage {

// The 5000 is SQLiteCpp's busy timeout in milliseconds: a locked database is retried for that long
// before the call fails.
Connection::Connection(const std::filesystem::path& file)
    : db_(std::make_unique<SQLite::Database>(file.string(),
                                             SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE, 5000)) {
  // SQLite enforces foreign keys only when each connection switches them on.
  db_->exec("PRAGMA foreign_keys = ON");
  db_->exec("PRAGMA synchronous = NORMAL");
}

Connection::~Connection() = default;

Statement Connection::prepare(const std::string& sql) {
  // The cache is keyed by the exact SQL text, so the same query built in two ways gets two cache
  // entries.
  auto& cached = cache_[sql];
  if (!cached.statement) cached.statement = std::make_unique<SQLite::Statement>(*db_, sql);
  if (cached.in_use) {
    // The same query nested inside its own loop: use a one-off statement.
    return Statement(std::make_unique<SQLite::Statement>(*db_, sql));
  }
  // The in_use flag is passed along with the cached statement.
  return Statement(*cached.statement, cached.in_use);
}

void Connection::execute_fixed(const char* sql) { db_->exec(sql); }

}  // namespace mirtel::storage
