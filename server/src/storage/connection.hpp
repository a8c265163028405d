#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include "storage/statement.hpp"

namespace SQLite {
class Database;
}

namespace mirtel::storage {

// One SQLite connection with its cache of prepared statements. Every query
// of the server goes through prepare(), with values bound, never spliced.
class Connection {
 public:
  explicit Connection(const std::filesystem::path& file);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  Statement prepare(const std::string& sql);
  // Runs fixed SQL text shipped with the program (migrations, transaction
  // control); never text built from a request.
  void execute_fixed(const char* sql);

 private:
  struct Cached {
    std::unique_ptr<SQLite::Statement> statement;
    bool in_use = false;
  };
  std::unique_ptr<SQLite::Database> db_;
  std::unordered_map<std::string, Cached> cache_;
};

}  // namespace mirtel::storage
