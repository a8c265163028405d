#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "storage/connection.hpp"

struct pg_conn;

namespace mirtel::storage {

// Turns the `?N` (and bare `?`) placeholders the server's SQL is written
// with into PostgreSQL's `$N`, leaving quoted text alone.
std::string postgres_placeholders(const std::string& sql);

// host:port/database of a connection URL, without user or password.
std::string postgres_target_name(const std::string& url);

// A connection to a PostgreSQL server through libpq. Write transactions are
// serializable (as SQLite's single writer is): a request that collides with
// another fails with DatabaseError::kRetry and is run again.
class PostgresConnection final : public Connection {
 public:
  // Throws DatabaseError::kUnavailable naming the host when it cannot connect.
  explicit PostgresConnection(const std::string& url);
  ~PostgresConnection() override;

  Engine engine() const override { return Engine::kPostgres; }
  Statement prepare(const std::string& sql) override;
  void execute_fixed(const char* sql) override;
  void begin(TransactionMode mode) override;
  void commit() override;
  void rollback() override;
  int schema_version() override;
  void set_schema_version(int version) override;
  bool usable() const override;

  // The libpq handle, for the realtime listener's notifications.
  pg_conn* handle() const { return connection_.get(); }

 private:
  struct Finish {
    void operator()(pg_conn* connection) const;
  };
  std::unique_ptr<pg_conn, Finish> connection_;
  struct Prepared {
    std::string name;
    int parameters;
  };
  std::unordered_map<std::string, Prepared> prepared_;  // by SQL text
};

}  // namespace mirtel::storage
