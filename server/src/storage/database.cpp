/*
 * Picks the database engine from the configured text and builds connections for that engine,
 * either directly or as the factory a ConnectionPool calls on each open.
 */
#include "storage/database.hpp"

#include "storage/postgres_connection.hpp"
#include "storage/sqlite_connection.hpp"

namespace mirtel::storage {

DatabaseLocation DatabaseLocation::parse(std::string_view text) {
  // Anything else, including a plain path or an empty text, is taken as a SQLite file.
  if (text.starts_with("postgresql://") || text.starts_with("postgres://"))
    return {Engine::kPostgres, std::string(text)};
  return {Engine::kSqlite, std::string(text)};
}

std::string DatabaseLocation::describe() const {
  // For PostgreSQL only host, port and database come out, so the URL's password stays out of logs.
  return engine == Engine::kPostgres ? postgres_target_name(target) : target;
}

std::unique_ptr<Connection> open_connection(const DatabaseLocation& location) {
  if (location.engine == Engine::kPostgres)
    return std::make_unique<PostgresConnection>(location.target);
  return std::make_unique<SqliteConnection>(location.target);
}

ConnectionPool::Factory connection_factory(DatabaseLocation location) {
  // The factory holds its own copy of the location, so it outlives the one passed in.
  return [location = std::move(location)] { return open_connection(location); };
}

}  // namespace mirtel::storage
