#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "common/instant.hpp"
#include "storage/connection_pool.hpp"
#include "storage/database.hpp"
#include "storage/migrations.hpp"
#include "storage/postgres_connection.hpp"
#include "storage/sqlite_connection.hpp"
#include "storage/transaction.hpp"
#include "temp_dir.hpp"

namespace mirtel::storage {
namespace {

int count_rows(Connection& db, const std::string& table_query) {
  auto query = db.prepare(table_query);
  query.step();
  return static_cast<int>(query.integer(0));
}

TEST(Migrations, CreateTheSchemaOnceAndRefuseANewerDatabase) {
  testing::TempDir dir;
  SqliteConnection db(dir.path() / "server.db");
  db.enable_write_ahead_log();
  const auto& migrations = embedded_migrations();
  ASSERT_FALSE(migrations.empty());
  EXPECT_EQ(migrations.front().version, 1);

  EXPECT_EQ(migrate(db, migrations), migrations.back().version);
  EXPECT_EQ(migrate(db, migrations), migrations.back().version);  // nothing left to do
  EXPECT_EQ(count_rows(db, "SELECT COUNT(*) FROM platform_settings"), 1);

  const std::vector<Migration> older{{1, "0001_core", ""}};
  db.execute_fixed("PRAGMA user_version = 99");
  EXPECT_THROW(migrate(db, older), std::runtime_error);
}

TEST(Migrations, AFailingMigrationLeavesTheVersionUnchanged) {
  testing::TempDir dir;
  SqliteConnection db(dir.path() / "server.db");
  const std::vector<Migration> migrations{
      {1, "0001_ok", "CREATE TABLE a (x INTEGER);"},
      {2, "0002_broken", "CREATE TABLE b (x INTEGER); NOT SQL;"}};
  EXPECT_THROW(migrate(db, migrations), std::exception);
  EXPECT_EQ(count_rows(db, "PRAGMA user_version"), 1);
  EXPECT_EQ(count_rows(db, "SELECT COUNT(*) FROM sqlite_schema WHERE name = 'b'"), 0);
}

TEST(Statements, NestedUseOfOneQueryAndRollback) {
  testing::TempDir dir;
  SqliteConnection db(dir.path() / "server.db");
  db.execute_fixed("CREATE TABLE t (id INTEGER, name TEXT)");
  for (int i = 1; i <= 3; ++i)
    db.prepare("INSERT INTO t VALUES (?1, ?2)").bind(1, i).bind(2, "n").execute();

  // The same SQL inside its own loop must not reset the outer cursor.
  int outer = 0;
  int inner = 0;
  auto rows = db.prepare("SELECT id FROM t ORDER BY id");
  while (rows.step()) {
    ++outer;
    auto again = db.prepare("SELECT id FROM t ORDER BY id");
    while (again.step()) ++inner;
  }
  EXPECT_EQ(outer, 3);
  EXPECT_EQ(inner, 9);

  {
    Transaction transaction(db, TransactionMode::kWrite);
    db.prepare("DELETE FROM t").execute();
  }  // no commit: rolled back
  EXPECT_EQ(count_rows(db, "SELECT COUNT(*) FROM t"), 3);

  auto null_row = db.prepare("SELECT NULL, 'x'");
  ASSERT_TRUE(null_row.step());
  EXPECT_EQ(null_row.optional_text(0), std::nullopt);
  EXPECT_EQ(null_row.optional_text(1), "x");
}

TEST(Statements, ReadValuesInPlaceAndReportFailures) {
  testing::TempDir dir;
  SqliteConnection db(dir.path() / "server.db");
  db.execute_fixed("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT NOT NULL)");
  EXPECT_EQ(db.prepare("INSERT INTO t VALUES (?1, ?2)")
                .bind(1, 7)
                .bind(2, std::string_view("Zoë\0x", 6))
                .execute(),
            1);

  auto row = db.prepare("SELECT name, id, NULL, 12345678901234 FROM t");
  ASSERT_TRUE(row.step());
  EXPECT_EQ(row.text_view(0), std::string_view("Zoë\0x", 6));  // bytes as stored, NUL included
  EXPECT_EQ(row.text(1), "7");
  EXPECT_EQ(row.text_view(2), "");
  EXPECT_TRUE(row.optional_integer(2) == std::nullopt);
  EXPECT_EQ(row.integer(3), 12345678901234);
  EXPECT_FALSE(row.step());
  EXPECT_FALSE(row.step());  // stays at the end

  // A constraint failure is an error of the statement; a statement with rows is not executed.
  EXPECT_THROW(db.prepare("INSERT INTO t VALUES (7, 'again')").execute(), std::runtime_error);
  EXPECT_THROW(db.prepare("SELECT id FROM t").execute(), std::logic_error);
  EXPECT_THROW(db.prepare("SELECT nothing FROM nowhere"), std::runtime_error);

  // A file another connection holds for writing answers busy (the request answers 503).
  SqliteConnection other(dir.path() / "server.db");
  Transaction writing(other, TransactionMode::kWrite);
  other.prepare("INSERT INTO t VALUES (8, 'held')").execute();
  try {
    db.execute_fixed("PRAGMA busy_timeout = 0");
    db.prepare("INSERT INTO t VALUES (9, 'blocked')").execute();
    ADD_FAILURE() << "the write went through";
  } catch (const DatabaseError& error) {
    EXPECT_EQ(error.kind(), DatabaseError::Kind::kBusy);
  }
}

TEST(Statements, BytesComeBackAsBound) {
  testing::TempDir dir;
  SqliteConnection db(dir.path() / "server.db");
  db.execute_fixed("CREATE TABLE f (name TEXT, content TEXT)");
  std::string bytes;
  for (int i = 0; i < 512; ++i) bytes.push_back(static_cast<char>(i % 256));  // NULs included
  db.prepare("INSERT INTO f VALUES ('all', ?1)").bind_bytes(1, bytes).execute();
  db.prepare("INSERT INTO f VALUES ('empty', ?1)").bind_bytes(1, std::string_view()).execute();

  auto rows = db.prepare("SELECT content, typeof(content) FROM f ORDER BY name");
  ASSERT_TRUE(rows.step());
  EXPECT_EQ(rows.bytes(0), bytes);
  EXPECT_EQ(rows.text(1), "blob");
  ASSERT_TRUE(rows.step());
  EXPECT_EQ(rows.bytes(0), "");
  EXPECT_EQ(rows.text(1), "blob");
}

TEST(Postgres, PlaceholdersBecomeNumberedOutsideQuotedText) {
  const std::pair<std::string, std::string> cases[] = {
      {"SELECT a FROM t WHERE b = ?1 AND c = ?12", "SELECT a FROM t WHERE b = $1 AND c = $12"},
      {"INSERT INTO t VALUES (?, ?)", "INSERT INTO t VALUES ($1, $2)"},
      {"SELECT 'it''s ?1' || ?2", "SELECT 'it''s ?1' || $2"},
      {R"(SELECT "odd?name" FROM t WHERE x = ?1)", R"(SELECT "odd?name" FROM t WHERE x = $1)"},
  };
  for (const auto& [sql, expected] : cases) EXPECT_EQ(postgres_placeholders(sql), expected) << sql;
}

TEST(DatabaseLocation, TellsTheEngineAndNeverShowsThePassword) {
  const auto file = DatabaseLocation::parse("data/server.db");
  EXPECT_EQ(file.engine, Engine::kSqlite);
  EXPECT_EQ(file.describe(), "data/server.db");

  for (const auto* url : {"postgresql://mirtel:s3cret@db.example:6543/erp",
                          "postgres://db.example:6543/erp?user=mirtel&password=s3cret"}) {
    const auto server = DatabaseLocation::parse(url);
    EXPECT_EQ(server.engine, Engine::kPostgres);
    EXPECT_EQ(server.describe(), "db.example:6543/erp");
  }
}

TEST(Postgres, AnUnreachableServerIsNamedWithoutThePassword) {
  try {
    // Port 1 on loopback: nothing listens there.
    PostgresConnection connection("postgresql://mirtel:s3cret@127.0.0.1:1/erp");
    FAIL() << "connected";
  } catch (const DatabaseError& error) {
    EXPECT_EQ(error.kind(), DatabaseError::Kind::kUnavailable);
    const std::string message = error.what();
    EXPECT_NE(message.find("127.0.0.1:1/erp"), std::string::npos) << message;
    EXPECT_EQ(message.find("s3cret"), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
  }
}

// A connection that only says whether it still works.
class FakeConnection : public Connection {
 public:
  explicit FakeConnection(int number) : number(number) {}
  Engine engine() const override { return Engine::kPostgres; }
  Statement prepare(const std::string&) override { throw std::logic_error("unused"); }
  void execute_fixed(const char*) override {}
  void begin(TransactionMode) override {}
  void commit() override {}
  void rollback() override {}
  int schema_version() override { return 0; }
  void set_schema_version(int) override {}
  bool usable() const override { return !broken; }

  int number;
  bool broken = false;
};

TEST(ConnectionPool, DropsAConnectionThatBrokeWhileIdleBeforeHandingItOut) {
  int opened = 0;
  ConnectionPool pool([&opened] { return std::make_unique<FakeConnection>(++opened); }, 2);
  FakeConnection* first = nullptr;
  {
    auto a = pool.acquire();
    auto b = pool.acquire();
    first = dynamic_cast<FakeConnection*>(&*a);
  }
  EXPECT_EQ(opened, 2);
  // Both idle now; one breaks (the database restarted), the other still works.
  first->broken = true;
  auto c = pool.acquire();
  auto d = pool.acquire();
  const int numbers[] = {dynamic_cast<FakeConnection&>(*c).number,
                         dynamic_cast<FakeConnection&>(*d).number};
  EXPECT_EQ(opened, 3);
  for (const int number : numbers) EXPECT_NE(number, 1);
}

TEST(Instant, FormatsUtcWithMilliseconds) {
  EXPECT_EQ(format_instant(0), "1970-01-01T00:00:00.000Z");
  EXPECT_EQ(format_instant(1767225599999), "2025-12-31T23:59:59.999Z");
  EXPECT_EQ(format_instant(-1), "1969-12-31T23:59:59.999Z");
}

}  // namespace
}  // namespace mirtel::storage
