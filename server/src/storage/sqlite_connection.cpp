#include "storage/sqlite_connection.hpp"

#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

#include <stdexcept>
#include <utility>

namespace mirtel::storage {
namespace {

// SQLite's own exceptions become DatabaseError where the request can do
// something about them (a busy file answers 503).
template <class F>
auto translated(F&& action) -> decltype(action()) {
  try {
    return action();
  } catch (const SQLite::Exception& error) {
    if (error.getErrorCode() == SQLITE_BUSY || error.getErrorCode() == SQLITE_LOCKED)
      throw DatabaseError(DatabaseError::Kind::kBusy, error.what());
    throw;
  }
}

class SqliteCursor final : public Cursor {
 public:
  // A statement borrowed from the connection's cache, marked in use.
  SqliteCursor(SQLite::Statement& cached, bool& in_use) : statement_(&cached), in_use_(&in_use) {
    in_use = true;
  }
  // A one-off statement (the same query nested inside its own loop).
  explicit SqliteCursor(std::unique_ptr<SQLite::Statement> owned)
      : statement_(owned.get()), owned_(std::move(owned)) {}

  ~SqliteCursor() override {
    if (in_use_ == nullptr) return;
    try {
      statement_->reset();
      statement_->clearBindings();
    } catch (...) {  // NOLINT(bugprone-empty-catch): a failed reset leaves the statement to be
                     // reset on next use
    }
    *in_use_ = false;
  }
  SqliteCursor(const SqliteCursor&) = delete;
  SqliteCursor& operator=(const SqliteCursor&) = delete;

  void bind_text(int index, std::string_view value) override {
    statement_->bind(index, std::string(value));
  }
  void bind_integer(int index, std::int64_t value) override { statement_->bind(index, value); }
  void bind_null(int index) override { statement_->bind(index); }
  bool step() override {
    return translated([this] { return statement_->executeStep(); });
  }
  int execute() override {
    return translated([this] { return statement_->exec(); });
  }
  bool is_null(int column) const override { return statement_->getColumn(column).isNull(); }
  std::string text(int column) const override { return statement_->getColumn(column).getString(); }
  std::int64_t integer(int column) const override {
    return statement_->getColumn(column).getInt64();
  }

 private:
  SQLite::Statement* statement_;
  bool* in_use_ = nullptr;
  std::unique_ptr<SQLite::Statement> owned_;
};

}  // namespace

SqliteConnection::SqliteConnection(const std::filesystem::path& file)
    : db_(std::make_unique<SQLite::Database>(file.string(),
                                             SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE, 5000)) {
  db_->exec("PRAGMA foreign_keys = ON");
  db_->exec("PRAGMA synchronous = NORMAL");
}

SqliteConnection::~SqliteConnection() = default;

Statement SqliteConnection::prepare(const std::string& sql) {
  auto& cached = cache_[sql];
  if (!cached.statement) cached.statement = std::make_unique<SQLite::Statement>(*db_, sql);
  if (cached.in_use)
    return Statement(
        std::make_unique<SqliteCursor>(std::make_unique<SQLite::Statement>(*db_, sql)));
  return Statement(std::make_unique<SqliteCursor>(*cached.statement, cached.in_use));
}

void SqliteConnection::execute_fixed(const char* sql) {
  translated([this, sql] { return db_->exec(sql); });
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
