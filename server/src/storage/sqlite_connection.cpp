#include "storage/sqlite_connection.hpp"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>

#include <stdexcept>
#include <utility>

namespace mirtel::storage {

void SqliteConnection::Finalize::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

namespace {

// A failed SQLite call: a busy file becomes DatabaseError (answered 503), the
// rest SQLite's own exception.
[[noreturn]] void fail(sqlite3* db, int code) {
  if (code == SQLITE_BUSY || code == SQLITE_LOCKED) {
    throw DatabaseError(DatabaseError::Kind::kBusy, sqlite3_errmsg(db));
  }
  throw SQLite::Exception(db, code);
}

// The statement is driven through SQLite's C interface: rows are read in place,
// without a wrapper object (and its reference count) per value read.
class SqliteCursor final : public Cursor {
 public:
  // A statement borrowed from the connection's cache, marked in use.
  SqliteCursor(sqlite3* db, sqlite3_stmt* cached, bool& in_use)
      : db_(db), statement_(cached), in_use_(&in_use) {
    in_use = true;
  }
  // A one-off statement (the same query nested inside its own loop).
  SqliteCursor(sqlite3* db, SqliteConnection::Prepared owned)
      : db_(db), statement_(owned.get()), owned_(std::move(owned)) {}

  ~SqliteCursor() override {
    if (in_use_ == nullptr) return;
    // A failed reset repeats the step's error, already reported; the
    // statement is usable again either way.
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
    *in_use_ = false;
  }
  SqliteCursor(const SqliteCursor&) = delete;
  SqliteCursor& operator=(const SqliteCursor&) = delete;

  void bind_text(int index, std::string_view value) override {
    check(sqlite3_bind_text64(statement_, index, value.data(), value.size(), SQLITE_TRANSIENT,
                              SQLITE_UTF8));
  }
  void bind_integer(int index, std::int64_t value) override {
    check(sqlite3_bind_int64(statement_, index, value));
  }
  void bind_null(int index) override { check(sqlite3_bind_null(statement_, index)); }

  // SQLite reads the caller's bytes in place, without a copy (a file may be
  // megabytes): they must stay until the statement has run; the destructor
  // unbinds them. No bytes stay an empty BLOB, not NULL.
  void bind_blob(int index, std::string_view bytes) override {
    check(sqlite3_bind_blob64(statement_, index, bytes.empty() ? "" : bytes.data(), bytes.size(),
                              SQLITE_STATIC));
  }
  bool step() override {
    if (done_) return false;
    const int code = sqlite3_step(statement_);
    if (code == SQLITE_ROW) return true;
    if (code != SQLITE_DONE) fail(db_, code);
    done_ = true;
    return false;
  }
  int execute() override {
    const int code = sqlite3_step(statement_);
    if (code == SQLITE_ROW) throw std::logic_error("a statement that returns rows was executed");
    if (code != SQLITE_DONE) fail(db_, code);
    done_ = true;
    return sqlite3_changes(db_);
  }

  bool is_null(int column) const override {
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
  }
  std::string text(int column) const override { return std::string(text_view(column)); }
  std::string_view text_view(int column) const override {
    const auto* text = sqlite3_column_text(statement_, column);
    if (text == nullptr) return {};
    return {reinterpret_cast<const char*>(text),  // NOLINT: SQLite's text is UTF-8 bytes
            static_cast<std::size_t>(sqlite3_column_bytes(statement_, column))};
  }
  std::string blob(int column) const override {
    const void* data = sqlite3_column_blob(statement_, column);  // before the size, as SQLite asks
    const auto size = static_cast<std::size_t>(sqlite3_column_bytes(statement_, column));
    return data == nullptr ? std::string() : std::string(static_cast<const char*>(data), size);
  }
  std::int64_t integer(int column) const override {
    return sqlite3_column_int64(statement_, column);
  }

 private:
  void check(int code) const {
    if (code != SQLITE_OK) fail(db_, code);
  }

  sqlite3* db_;
  sqlite3_stmt* statement_;
  bool* in_use_ = nullptr;
  SqliteConnection::Prepared owned_;
  bool done_ = false;
};

}  // namespace

// A connection is used by one thread at a time (the pool lends it to one
// request or job), so SQLite's own locking around each call is left out.
SqliteConnection::SqliteConnection(const std::filesystem::path& file)
    : db_(std::make_unique<SQLite::Database>(
          file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | SQLite::OPEN_NOMUTEX,
          5000)) {
  db_->exec("PRAGMA foreign_keys = ON");
  db_->exec("PRAGMA synchronous = NORMAL");
}

SqliteConnection::~SqliteConnection() {
  // The statements go before the connection that made them.
  cache_.clear();
}

SqliteConnection::Prepared SqliteConnection::compile(const std::string& sql) {
  sqlite3_stmt* raw = nullptr;
  const int code = sqlite3_prepare_v2(db_->getHandle(), sql.c_str(),
                                      static_cast<int>(sql.size() + 1), &raw, nullptr);
  Prepared statement(raw);
  if (code != SQLITE_OK) fail(db_->getHandle(), code);
  return statement;
}

Statement SqliteConnection::prepare(const std::string& sql) {
  auto& cached = cache_[sql];
  if (!cached.statement) cached.statement = compile(sql);
  if (cached.in_use)
    return Statement(std::make_unique<SqliteCursor>(db_->getHandle(), compile(sql)));
  return Statement(
      std::make_unique<SqliteCursor>(db_->getHandle(), cached.statement.get(), cached.in_use));
}

void SqliteConnection::execute_fixed(const char* sql) {
  try {
    db_->exec(sql);
  } catch (const SQLite::Exception& error) {
    if (error.getErrorCode() == SQLITE_BUSY || error.getErrorCode() == SQLITE_LOCKED)
      throw DatabaseError(DatabaseError::Kind::kBusy, error.what());
    throw;
  }
}

// A write transaction takes the write lock at once (immediate), so it never
// has to upgrade a read lock and fail half way.
void SqliteConnection::begin(TransactionMode mode) {
  execute_fixed(mode == TransactionMode::kRead ? "BEGIN DEFERRED" : "BEGIN IMMEDIATE");
}

void SqliteConnection::commit() { execute_fixed("COMMIT"); }

void SqliteConnection::rollback() { execute_fixed("ROLLBACK"); }

int SqliteConnection::schema_version() {
  auto query = prepare("PRAGMA user_version");
  query.step();
  return static_cast<int>(query.integer(0));
}

void SqliteConnection::set_schema_version(int version) {
  // PRAGMA takes no bound values; the version is a number from our own files.
  const std::string sql = "PRAGMA user_version = " + std::to_string(version);
  execute_fixed(sql.c_str());
}

void SqliteConnection::enable_write_ahead_log() {
  auto query = prepare("PRAGMA journal_mode = WAL");
  if (!query.step() || query.text(0) != "wal")
    throw std::runtime_error("could not enable WAL mode");
}

}  // namespace mirtel::storage
