#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include "storage/connection.hpp"

struct sqlite3_stmt;

namespace SQLite {
class Database;
}  // namespace SQLite

namespace mirtel::storage {

// A connection to one SQLite file. Writers take the file's write lock at
// the start of their transaction, so they run one after another.
class SqliteConnection final : public Connection {
 public:
  explicit SqliteConnection(const std::filesystem::path& file);
  ~SqliteConnection() override;

  Engine engine() const override { return Engine::kSqlite; }
  Statement prepare(const std::string& sql) override;
  void execute_fixed(const char* sql) override;
  void begin(TransactionMode mode) override;
  void commit() override;
  void rollback() override;
  int schema_version() override;
  void set_schema_version(int version) override;

  // Switches the file to write-ahead logging (persistent for the file).
  void enable_write_ahead_log();

  struct Finalize {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Prepared = std::unique_ptr<sqlite3_stmt, Finalize>;

 private:
  struct Cached {
    Prepared statement;
    bool in_use = false;
  };
  Prepared compile(const std::string& sql);
  std::unique_ptr<SQLite::Database> db_;
  std::unordered_map<std::string, Cached> cache_;
};

}  // namespace mirtel::storage
