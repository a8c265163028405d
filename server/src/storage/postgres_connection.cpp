/*
 * Implements Connection on libpq. Each SQL text is prepared once under a generated name with its
 * ?N placeholders turned into $N, and each prepare() call returns a fresh PostgresCursor that
 * binds values as text or binary BYTEA, runs the prepared statement lazily and reads rows from the
 * result. Failures become DatabaseError kinds by SQLSTATE, so that callers can tell a lost
 * connection from a retryable conflict or a busy lock. Transactions map the three modes to
 * isolation levels, with an advisory lock for the exclusive mode, and usable() lets the pool drop
 * connections that the server closed.
 */
#include "storage/postgres_connection.hpp"

#include <libpq-fe.h>
#include <poll.h>

#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace mirtel::storage {
namespace {

// Advisory lock taken by transactions that one instance at a time may run.
constexpr const char* kExclusiveLock = "SELECT pg_advisory_xact_lock(1297569601, 1)";

struct ClearResult {
  // Result frees a PGresult through PQclear when it goes out of scope, including when a throw
  // unwinds.
  void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ClearResult>;

std::string first_line(const char* text) {
  // Keeps only the first line of libpq's message, which may continue with detail and hint lines; a
  // null text gives an empty string.
  std::string_view view = text != nullptr ? text : "";
  view = view.substr(0, view.find('\n'));
  return std::string(view);
}

bool starts_with(const char* state, std::string_view prefix) {
  return state != nullptr && std::string_view(state).starts_with(prefix);
}

[[noreturn]] void fail(PGconn* connection, const PGresult* result) {
  // The SQLSTATE exists only when a result was returned; without one, the connection's last error
  // message is used.
  const char* state = result != nullptr ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
  const auto message =
      first_line(result != nullptr ? PQresultErrorMessage(result) : PQerrorMessage(connection));
  // Class 08 is a connection exception and 57P an operator intervention such as a server shutdown;
  // a bad connection status counts too, even without a state.
  if (PQstatus(connection) == CONNECTION_BAD || starts_with(state, "08") ||
      starts_with(state, "57P")) {
    throw DatabaseError(DatabaseError::Kind::kUnavailable, "database connection lost: " + message);
  }
  // 40001 is a serialization failure and 40P01 a deadlock, both of which are solved by running the
  // whole transaction again.
  if (starts_with(state, "40001") || starts_with(state, "40P01"))
    throw DatabaseError(DatabaseError::Kind::kRetry, message);
  // 55P03 is a lock that was not available.
  if (starts_with(state, "55P03")) throw DatabaseError(DatabaseError::Kind::kBusy, message);
  throw DatabaseError(DatabaseError::Kind::kOther,
                      (state != nullptr ? std::string(state) + ": " : std::string()) + message);
}

Result checked(PGconn* connection, PGresult* raw) {
  Result result(raw);
  // A null result (out of memory, or nothing sent) is treated as a fatal error, and fail then
  // reads the connection's message.
  const auto status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) fail(connection, result.get());
  return result;
}

class PostgresCursor final : public Cursor {
 public:
  // One text slot and one byte slot are kept per placeholder, sized from the parameter count that
  // prepare learned from the server.
  PostgresCursor(PGconn* connection, const std::string& name, int parameters)
      : connection_(connection),
        name_(name),
        values_(static_cast<std::size_t>(parameters)),
        bytes_(static_cast<std::size_t>(parameters)) {}

  void bind_text(int index, std::string_view value) override { slot(index) = std::string(value); }
  void bind_integer(int index, std::int64_t value) override { slot(index) = std::to_string(value); }
  void bind_null(int index) override { slot(index).reset(); }
  // BYTEA goes in binary form: the bytes as they are, read in place without a
  // copy when the statement runs (as with SQLite, they must stay until then).
  void bind_blob(int index, std::string_view bytes) override {
    // A value is either text or bytes, never both: the text slot is cleared and the bytes are
    // recorded as a view without a copy.
    slot(index).reset();
    bytes_[static_cast<std::size_t>(index - 1)] = bytes;
  }

  bool step() override {
    // The statement runs on the first step only. row_ starts at -1, so the first step moves to row
    // 0, and a result with no rows answers false at once.
    if (!result_) run();
    return ++row_ < PQntuples(result_.get());
  }
  int execute() override {
    run();
    const char* changed = PQcmdTuples(result_.get());
    int count = 0;
    // PQcmdTuples gives the affected row count as text, or an empty string for commands that
    // report none, in which case the count stays 0.
    std::from_chars(changed, changed + std::strlen(changed), count);
    return count;
  }
  bool is_null(int column) const override { return PQgetisnull(result_.get(), row_, column) != 0; }
  std::string text(int column) const override { return std::string(text_view(column)); }
  std::string_view text_view(int column) const override {
    return {PQgetvalue(result_.get(), row_, column),
            static_cast<std::size_t>(PQgetlength(result_.get(), row_, column))};
  }
  // BYTEA comes in its hex text form ("\\x…").
  std::string blob(int column) const override {
    const std::string_view text(PQgetvalue(result_.get(), row_, column),
                                static_cast<std::size_t>(PQgetlength(result_.get(), row_, column)));
    // The prefix is two characters and each byte takes two more, so a well-formed length is always
    // even: "\x4142" has length 6 and gives two bytes.
    if (!text.starts_with("\\x") || text.size() % 2 != 0)
      throw std::runtime_error("a BYTEA column did not come in hex form");
    // A table lookup without a branch per character (a file may be megabytes);
    // a character that is not hex has bits above the low four.
    static constexpr auto kDigits = [] {
      std::array<std::uint8_t, 256> digits{};
      // Every non-hex character maps to 0xFF, which sets bits above the low four.
      digits.fill(0xFF);
      for (int c = 0; c < 10; ++c) digits['0' + c] = static_cast<std::uint8_t>(c);
      for (int c = 0; c < 6; ++c) {
        digits['a' + c] = static_cast<std::uint8_t>(10 + c);
        digits['A' + c] = static_cast<std::uint8_t>(10 + c);
      }
      return digits;
    }();
    std::string bytes((text.size() - 2) / 2, '\0');
    unsigned seen = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      const unsigned high = kDigits[static_cast<unsigned char>(text[2 + 2 * i])];
      const unsigned low = kDigits[static_cast<unsigned char>(text[3 + 2 * i])];
      // Collects all digits so that a single test after the loop catches any non-hex character
      // instead of testing each one.
      seen |= high | low;
      bytes[i] = static_cast<char>((high << 4U) | low);
    }
    if ((seen & 0xF0U) != 0)
      throw std::runtime_error("a BYTEA column holds a character that is not hex");
    return bytes;
  }
  // Booleans (EXISTS, comparisons) come as t and f; NULL reads as 0.
  std::int64_t integer(int column) const override {
    const std::string_view value(
        PQgetvalue(result_.get(), row_, column),
        static_cast<std::size_t>(PQgetlength(result_.get(), row_, column)));
    if (value == "t") return 1;
    if (value == "f" || value.empty()) return 0;
    std::int64_t number = 0;
    // A text that does not parse as a number leaves the result at 0.
    std::from_chars(value.data(), value.data() + value.size(), number);
    return number;
  }

 private:
  // The text slot of a value; binding one forgets bytes bound there before.
  std::optional<std::string>& slot(int index) {
    // Placeholders are numbered from 1, so index 1 uses slot 0.
    if (index < 1 || static_cast<std::size_t>(index) > values_.size())
      throw std::out_of_range("bound value " + std::to_string(index) + " has no placeholder");
    bytes_[static_cast<std::size_t>(index - 1)].reset();
    return values_[static_cast<std::size_t>(index - 1)];
  }
  void run() {
    const auto count = values_.size();
    std::vector<const char*> values(count, nullptr);
    std::vector<int> lengths(count, 0);
    std::vector<int> formats(count, 0);
    for (std::size_t i = 0; i < count; ++i) {
      if (const auto& bytes = bytes_[i]) {
        if (bytes->size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
          throw std::length_error("bound bytes too large for one value");
        // An empty byte string still needs a non-null pointer, because libpq reads a null value
        // pointer as SQL NULL.
        values[i] = bytes->empty() ? "" : bytes->data();  // no bytes: empty, not NULL
        lengths[i] = static_cast<int>(bytes->size());
        // Format 1 sends the value in binary; the other values use format 0 (text), and the final
        // 0 asks for text results.
        formats[i] = 1;
      } else if (values_[i]) {
        values[i] = values_[i]->c_str();
      }
    }
    result_ =
        checked(connection_, PQexecPrepared(connection_, name_.c_str(), static_cast<int>(count),
                                            values.data(), lengths.data(), formats.data(), 0));
    // A rerun starts reading from before the first row again.
    row_ = -1;
  }

  PGconn* connection_;
  std::string name_;
  std::vector<std::optional<std::string>> values_;      // in text form
  std::vector<std::optional<std::string_view>> bytes_;  // BYTEA values, in binary form
  Result result_;
  int row_ = -1;
};

// Drops server notices, such as the one CREATE TABLE IF NOT EXISTS sends when the table already
// exists.
void ignore_notice(void* /*argument*/, const char* /*message*/) {}

}  // namespace

std::string postgres_placeholders(const std::string& sql) {
  std::string converted;
  converted.reserve(sql.size() + 8);
  // While inside a quoted string or identifier, a '?' is copied as it is: "a = ?1 AND b = '?'"
  // becomes "a = $1 AND b = '?'".
  char quote = 0;
  int next = 0;
  for (std::size_t i = 0; i < sql.size(); ++i) {
    const char c = sql[i];
    if (quote != 0) {
      // A doubled quote inside a string closes and at once reopens the quote, so the text stays
      // quoted.
      if (c == quote) quote = 0;
      converted.push_back(c);
    } else if (c == '\'' || c == '"') {
      quote = c;
      converted.push_back(c);
    } else if (c == '?') {
      converted.push_back('$');
      if (i + 1 < sql.size() && std::isdigit(static_cast<unsigned char>(sql[i + 1])) != 0) {
        while (i + 1 < sql.size() && std::isdigit(static_cast<unsigned char>(sql[i + 1])) != 0)
          converted.push_back(sql[++i]);
      } else {
        // A bare '?' is numbered in order of appearance, so "? , ?" becomes "$1 , $2"; this
        // counter ignores any ?N written elsewhere in the text.
        converted += std::to_string(++next);
      }
    } else {
      converted.push_back(c);
    }
  }
  return converted;
}

std::string postgres_target_name(const std::string& url) {
  char* error = nullptr;
  PQconninfoOption* options = PQconninfoParse(url.c_str(), &error);
  // The error text from parsing could hold parts of the URL, so it is freed unread.
  if (error != nullptr) PQfreemem(error);
  if (options == nullptr) return "(a connection URL that could not be read)";
  std::string host;
  std::string port;
  std::string database;
  for (auto* option = options; option->keyword != nullptr; ++option) {
    if (option->val == nullptr) continue;
    const std::string_view keyword = option->keyword;
    if (keyword == "host" || (keyword == "hostaddr" && host.empty())) host = option->val;
    if (keyword == "port") port = option->val;
    if (keyword == "dbname") database = option->val;
  }
  PQconninfoFree(options);
  // Without a host the name shows localhost.
  std::string name = host.empty() ? "localhost" : host;
  if (!port.empty()) name += ":" + port;
  if (!database.empty()) name += "/" + database;
  return name;
}

void PostgresConnection::Finish::operator()(pg_conn* connection) const { PQfinish(connection); }

PostgresConnection::PostgresConnection(const std::string& url) {
  // Defaults first, so that the URL may override them; the encoding last.
  const char* keywords[] = {"connect_timeout", "application_name", "dbname", "client_encoding",
                            nullptr};
  const char* values[] = {"5", "mirtel-server", url.c_str(), "UTF8", nullptr};
  // With expand_dbname set to 1, the dbname value is read as a whole connection string, and later
  // keywords override earlier ones.
  connection_.reset(PQconnectdbParams(keywords, values, 1));
  if (!connection_ || PQstatus(connection_.get()) != CONNECTION_OK) {
    auto reason = first_line(connection_ ? PQerrorMessage(connection_.get()) : "out of memory");
    // libpq does not print passwords, but never let one through.
    if (connection_) {
      if (const char* password = PQpass(connection_.get());
          password != nullptr && *password != '\0') {
        // Every occurrence of a non-empty password in the message is replaced by ***.
        for (auto at = reason.find(password); at != std::string::npos; at = reason.find(password))
          reason.replace(at, std::strlen(password), "***");
      }
    }
    throw DatabaseError(
        DatabaseError::Kind::kUnavailable,
        "cannot reach the PostgreSQL database at " + postgres_target_name(url) + ": " + reason);
  }
  PQsetNoticeProcessor(connection_.get(), ignore_notice, nullptr);
}

PostgresConnection::~PostgresConnection() = default;

Statement PostgresConnection::prepare(const std::string& sql) {
  auto found = prepared_.find(sql);
  if (found == prepared_.end()) {
    const auto converted = postgres_placeholders(sql);
    // Names are s1, s2 and so on, by cache size, and are unique within this connection. If
    // preparing fails, checked throws before the entry is cached, so the next call tries again.
    Prepared prepared{"s" + std::to_string(prepared_.size() + 1), 0};
    checked(connection_.get(),
            PQprepare(connection_.get(), prepared.name.c_str(), converted.c_str(), 0, nullptr));
    const auto described =
        checked(connection_.get(), PQdescribePrepared(connection_.get(), prepared.name.c_str()));
    prepared.parameters = PQnparams(described.get());
    found = prepared_.emplace(sql, std::move(prepared)).first;
  }
  // The server-side statement is shared, but each cursor has its own bound values and result, so
  // nested queries on the same SQL do not clash.
  return Statement(std::make_unique<PostgresCursor>(connection_.get(), found->second.name,
                                                    found->second.parameters));
}

void PostgresConnection::execute_fixed(const char* sql) {
  checked(connection_.get(), PQexec(connection_.get(), sql));
}

void PostgresConnection::begin(TransactionMode mode) {
  switch (mode) {
    case TransactionMode::kRead:
      // Every read in the transaction sees the same snapshot.
      execute_fixed("BEGIN ISOLATION LEVEL REPEATABLE READ");
      break;
    case TransactionMode::kWrite:
      // A write that conflicts with a concurrent one fails with 40001, which fail() reports as
      // kRetry.
      execute_fixed("BEGIN ISOLATION LEVEL SERIALIZABLE");
      break;
    case TransactionMode::kExclusive:
      // Read committed, so that what the previous holder of the lock
      // committed is seen once the lock is ours.
      execute_fixed("BEGIN ISOLATION LEVEL READ COMMITTED");
      // The transaction-level advisory lock is held until COMMIT or ROLLBACK, so instances running
      // this mode take turns.
      execute_fixed(kExclusiveLock);
      break;
  }
}

void PostgresConnection::commit() {
  auto result = checked(connection_.get(), PQexec(connection_.get(), "COMMIT"));
  // COMMIT of a transaction that already failed answers ROLLBACK.
  if (std::string_view(PQcmdStatus(result.get())) == "ROLLBACK")
    throw DatabaseError(DatabaseError::Kind::kOther, "the transaction was rolled back");
}

void PostgresConnection::rollback() {
  // Does nothing on a broken connection or when no transaction is open, so cleanup after a failure
  // does not raise a second error.
  if (PQstatus(connection_.get()) != CONNECTION_OK) return;
  if (PQtransactionStatus(connection_.get()) == PQTRANS_IDLE) return;
  execute_fixed("ROLLBACK");
}

int PostgresConnection::schema_version() {
  // The table is created on first use, so a fresh database reads as version 0 through COALESCE.
  execute_fixed("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
  auto query = prepare("SELECT COALESCE(MAX(version), 0) FROM schema_version");
  query.step();
  return static_cast<int>(query.integer(0));
}

void PostgresConnection::set_schema_version(int version) {
  // Deleting before inserting keeps the table at one row.
  execute_fixed("DELETE FROM schema_version");
  prepare("INSERT INTO schema_version (version) VALUES (?1)").bind(1, version).execute();
}

// An idle connection has nothing to read unless the server is closing it
// (it sends the reason, then closes): reading then finds the connection gone,
// so that the pool drops it before a request uses it.
bool PostgresConnection::usable() const {
  PGconn* connection = connection_.get();
  // A connection left inside a transaction, or in a failed one, is not handed out again.
  if (PQstatus(connection) != CONNECTION_OK || PQtransactionStatus(connection) != PQTRANS_IDLE)
    return false;
  // A timeout of 0 makes poll only check for pending input, without waiting.
  pollfd socket{.fd = PQsocket(connection), .events = POLLIN, .revents = 0};
  if (poll(&socket, 1, 0) > 0 &&
      (PQconsumeInput(connection) == 0 || PQstatus(connection) != CONNECTION_OK))
    return false;
  return true;
}

}  // namespace mirtel::storage
