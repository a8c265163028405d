#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "storage/connection.hpp"
#include "storage/connection_pool.hpp"

namespace mirtel::storage {

// Where the data lives: a SQLite file, or a PostgreSQL server named by a
// postgresql:// (or postgres://) connection URL.
struct DatabaseLocation {
  Engine engine = Engine::kSqlite;
  std::string target;  // the file path or the URL

  static DatabaseLocation parse(std::string_view text);
  // For messages and logs: the file, or host:port/database of the server;
  // never the password.
  std::string describe() const;
};

std::unique_ptr<Connection> open_connection(const DatabaseLocation& location);
ConnectionPool::Factory connection_factory(DatabaseLocation location);

}  // namespace mirtel::storage
