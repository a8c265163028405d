#pragma once

#include <stdexcept>
#include <string>

#include "storage/statement.hpp"

namespace mirtel::storage {

enum class Engine { kSqlite, kPostgres };

enum class TransactionMode {
  kRead,   // reads a consistent snapshot
  kWrite,  // may write; concurrent writers never see each other's half
  // One server instance at a time (schema changes, demo seeding): waits for
  // the others and sees everything they committed before.
  kExclusive,
};

// A failure of the database itself rather than of the request.
class DatabaseError : public std::runtime_error {
 public:
  enum class Kind {
    kBusy,         // locked by another writer for too long: try again later
    kRetry,        // a serialization failure or deadlock: run the transaction again
    kUnavailable,  // the database cannot be reached
    kOther,
  };
  DatabaseError(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

// One connection to the database with its cache of prepared statements.
// Every query of the server goes through prepare(), with values bound, never
// spliced. SQL is written once in the subset both engines speak, with `?N`
// placeholders; engine() tells the few places that need their own variant.
class Connection {
 public:
  Connection() = default;
  virtual ~Connection() = default;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  virtual Engine engine() const = 0;
  virtual Statement prepare(const std::string& sql) = 0;
  // Runs fixed SQL text shipped with the program (migrations, transaction
  // control); never text built from a request.
  virtual void execute_fixed(const char* sql) = 0;

  virtual void begin(TransactionMode mode) = 0;
  virtual void commit() = 0;
  virtual void rollback() = 0;

  virtual int schema_version() = 0;
  virtual void set_schema_version(int version) = 0;

  // False once the connection is known to be broken; the pool then drops it.
  virtual bool usable() const { return true; }
};

}  // namespace mirtel::storage
