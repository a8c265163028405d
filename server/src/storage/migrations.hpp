#pragma once

#include <vector>

#include "storage/connection.hpp"

namespace mirtel::storage {

struct Migration {
  int version;
  const char* name;
  const char* sql;
};

// The numbered .sql files of the migrations folder, in order.
const std::vector<Migration>& embedded_migrations();

// Brings the schema to the newest version, one transaction per migration;
// the version is kept in the database's user_version. Answers the version
// reached. Throws when the file was written by a newer server.
int migrate(Connection& connection, const std::vector<Migration>& migrations);

// Switches the file to write-ahead logging (persistent for the file).
void enable_write_ahead_log(Connection& connection);

}  // namespace mirtel::storage
