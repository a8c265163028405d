#pragma once

#include <vector>

#include "storage/connection.hpp"

namespace mirtel::storage {

struct Migration {
  int version;
  const char* name;
  const char* sql;
  // The file's PostgreSQL variant (NNNN_name.postgres.sql), or nullptr when
  // the one text serves both engines.
  const char* postgres_sql = nullptr;
};

// The numbered .sql files of the migrations folder, in order.
const std::vector<Migration>& embedded_migrations();

// Brings the schema to the newest version, one transaction per migration,
// under a lock so that instances starting together migrate once. Answers
// the version reached. Throws when the database was written by a newer
// server.
int migrate(Connection& connection, const std::vector<Migration>& migrations);

}  // namespace mirtel::storage
