#include <gtest/gtest.h>

#include "common/instant.hpp"
#include "storage/connection.hpp"
#include "storage/migrations.hpp"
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
  Connection db(dir.path() / "server.db");
  enable_write_ahead_log(db);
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
  Connection db(dir.path() / "server.db");
  const std::vector<Migration> migrations{
      {1, "0001_ok", "CREATE TABLE a (x INTEGER);"},
      {2, "0002_broken", "CREATE TABLE b (x INTEGER); NOT SQL;"}};
  EXPECT_THROW(migrate(db, migrations), std::exception);
  EXPECT_EQ(count_rows(db, "PRAGMA user_version"), 1);
  EXPECT_EQ(count_rows(db, "SELECT COUNT(*) FROM sqlite_schema WHERE name = 'b'"), 0);
}

TEST(Statements, NestedUseOfOneQueryAndRollback) {
  testing::TempDir dir;
  Connection db(dir.path() / "server.db");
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

TEST(Instant, FormatsUtcWithMilliseconds) {
  EXPECT_EQ(format_instant(0), "1970-01-01T00:00:00.000Z");
  EXPECT_EQ(format_instant(1767225599999), "2025-12-31T23:59:59.999Z");
  EXPECT_EQ(format_instant(-1), "1969-12-31T23:59:59.999Z");
}

}  // namespace
}  // namespace mirtel::storage
