/*
 * Tests the background jobs against a migrated SQLite database. purge_expired_job deletes rows
 * whose expiry has passed, and JobRunner::run_once commits a job's work or rolls all of it back
 * when the job throws. A JobRunner over a connection pool runs each job once per interval of its
 * Clock and delivers to the realtime Hub the events that a committed run emitted. The PurgeTest
 * fixture owns the temporary directory, the connection and one user that the inserted rows refer
 * to.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

#include "auth/login_challenges.hpp"
#include "auth/memberships.hpp"
#include "auth/sign_in_limits.hpp"
#include "auth/users.hpp"
#include "jobs/job_runner.hpp"
#include "jobs/purge_expired.hpp"
#include "realtime/hub.hpp"
#include "realtime/socket_sink.hpp"
#include "storage/database.hpp"
#include "storage/migrations.hpp"
#include "storage/sqlite_connection.hpp"
#include "temp_dir.hpp"

namespace mirtel::jobs {
namespace {

class PurgeTest : public ::testing::Test {
 protected:
  PurgeTest() : db(dir.path() / "server.db") {
    storage::migrate(db, storage::embedded_migrations());
    // The user fills the user_id column of the sessions, password resets and realtime tickets
    // inserted later.
    user_id =
        auth::create_user(db, {.email = "a@x.test", .display_name = "A", .password_hash = "-"}, 0);
  }

  int count(const std::string& table) {
    auto query = db.prepare("SELECT COUNT(*) FROM " + table);
    query.step();
    return static_cast<int>(query.integer(0));
  }

  // Inserts one row with the given id and expiry; any table name other than the first three goes
  // to login_challenges, which takes no user.
  void insert(const std::string& table, const std::string& id, Millis expires_at) {
    if (table == "sessions") {
      db.prepare(
            "INSERT INTO sessions (id, token_hash, user_id, created_at, expires_at) VALUES (?1, "
            "?1, ?2, 0, ?3)")
          .bind(1, id)
          .bind(2, user_id)
          .bind(3, expires_at)
          .execute();
    } else if (table == "password_resets") {
      db.prepare(
            "INSERT INTO password_resets (id, user_id, token_hash, created_at, expires_at) VALUES "
            "(?1, ?2, ?1, 0, ?3)")
          .bind(1, id)
          .bind(2, user_id)
          .bind(3, expires_at)
          .execute();
    } else if (table == "realtime_tickets") {
      // realtime_tickets has no id column, so the id goes into ticket_hash and the session is the
      // fixed value 's'.
      db.prepare(
            "INSERT INTO realtime_tickets (ticket_hash, user_id, session_id, expires_at) VALUES "
            "(?1, ?2, 's', ?3)")
          .bind(1, id)
          .bind(2, user_id)
          .bind(3, expires_at)
          .execute();
    } else {
      db.prepare(
            "INSERT INTO login_challenges (id, email, created_at, expires_at) VALUES (?1, "
            "'a@x.test', "
            "0, ?2)")
          .bind(1, id)
          .bind(2, expires_at)
          .execute();
    }
  }

  // dir is declared before db so it is built first: the constructor initialises db from
  // dir.path().
  testing::TempDir dir;
  storage::SqliteConnection db;
  std::string user_id;
};

TEST_F(PurgeTest, DeletesOnlyWhatHasExpired) {
  // Each table gets three rows, expiring one millisecond before kNow, exactly at kNow and one
  // millisecond after it.
  constexpr Millis kNow = 10 * kDay;
  for (const auto* table :
       {"sessions", "password_resets", "login_challenges", "realtime_tickets"}) {
    insert(table, std::string(table) + "-old", kNow - 1);
    insert(table, std::string(table) + "-edge", kNow);
    insert(table, std::string(table) + "-live", kNow + 1);
  }
  const auth::SignInSubjects subjects{"a@x.test", "127.0.0.1"};
  // The first failure lies exactly kSignInWindow before kNow and the second one millisecond inside
  // the window; the purge must drop the first and keep the second.
  auth::record_failure(db, subjects, kNow - auth::kSignInWindow);
  auth::record_failure(db, subjects, kNow - auth::kSignInWindow + 1);

  ASSERT_TRUE(JobRunner::run_once(db, purge_expired_job(), kNow));
  for (const auto* table :
       {"sessions", "password_resets", "login_challenges", "realtime_tickets"}) {
    // One row of three remains per table, so the row expiring exactly at kNow is purged along with
    // the older one.
    EXPECT_EQ(count(table), 1) << table;
  }
  EXPECT_EQ(count("sign_in_events"), 2);  // the newer failure, per account and per address
}

TEST_F(PurgeTest, AFailingJobChangesNothing) {
  insert("sessions", "kept", 0);
  // The job purges first and then throws; the row "kept" expired at 0, so it survives only if the
  // purge is rolled back.
  const Job failing{.name = "failing",
                    .interval = std::chrono::minutes(1),
                    .run = [](storage::Connection& connection, Millis now, JobEvents&) {
                      purge_expired(connection, now);
                      throw std::runtime_error("half way");
                    }};
  // run_once reports the failure by returning false rather than by throwing.
  EXPECT_FALSE(JobRunner::run_once(db, failing, kDay));
  EXPECT_EQ(count("sessions"), 1);
}

TEST_F(PurgeTest, ARunnerRunsAJobOnceEachIntervalOfTheServersClock) {
  // The pool opens its own connections to the database file the fixture migrated.
  storage::ConnectionPool pool(storage::connection_factory(storage::DatabaseLocation::parse(
                                   (dir.path() / "server.db").string())),
                               2);
  Clock clock;
  std::atomic<int> runs = 0;
  const Job counted{.name = "counted",
                    .interval = std::chrono::hours(1),
                    .run = [&runs](storage::Connection&, Millis, JobEvents&) { ++runs; }};
  realtime::Hub hub;
  JobRunner runner(pool, clock, hub, {counted}, std::chrono::hours(1));
  runner.run_due();  // the runner's own first round may have taken it already
  // Once the runner is stopped, only the test's run_due calls drive it, and the job must have run
  // exactly once whichever call took it.
  runner.stop();
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(runner.run_due().empty());
  // Half an interval is not enough; the second 30 minutes completes the hour since the last run
  // and makes the job due again.
  clock.advance(30 * kMinute);
  EXPECT_TRUE(runner.run_due().empty());
  clock.advance(30 * kMinute);
  // run_due returns the names of the jobs it ran in this call.
  EXPECT_EQ(runner.run_due(), std::vector<std::string>{"counted"});
  EXPECT_EQ(runs, 2);
}

// A SocketSink that keeps a copy of every frame sent to it so the test can see what the hub
// delivered; close does nothing.
class RecordingSink : public realtime::SocketSink {
 public:
  void send(std::shared_ptr<const std::string> frame) override { frames.push_back(*frame); }
  void close() override {}
  std::vector<std::string> frames;
};

// A job's events reach the company's members once its run committed, and
// never when the run failed and was rolled back.
TEST_F(PurgeTest, ARunnerDeliversTheEventsOfACommittedRunOnly) {
  db.execute_fixed(
      "INSERT INTO companies (id, slug, name, created_at) VALUES ('c1', 'c1', 'C', 0)");
  // The user must be a manager of c1 for an event addressed to company c1 to reach their socket.
  auth::add_membership(db, user_id, "c1", "manager", 0);
  storage::ConnectionPool pool(storage::connection_factory(storage::DatabaseLocation::parse(
                                   (dir.path() / "server.db").string())),
                               2);
  Clock clock;
  realtime::Hub hub;
  auto socket = std::make_shared<RecordingSink>();
  hub.attach(user_id, "s1", socket);
  // The flag is shared with the job's lambda, which reads it on every run.
  std::atomic<bool> fail = true;
  const Job raising{.name = "raising",
                    .interval = std::chrono::hours(1),
                    .run = [&fail](storage::Connection&, Millis, JobEvents& events) {
                      events.emit({.kind = "attendance.changed", .company_id = "c1"});
                      if (fail) throw std::runtime_error("rolled back");
                    }};
  JobRunner runner(pool, clock, hub, {raising}, std::chrono::hours(1));
  runner.stop();
  // This run emits an event and then throws, so the event must be dropped along with the
  // rolled-back work.
  runner.run_due();
  EXPECT_TRUE(socket->frames.empty());
  fail = false;
  // The clock has not moved, yet the job runs again: a failed run does not use up its interval.
  EXPECT_EQ(runner.run_due(), std::vector<std::string>{"raising"});
  ASSERT_EQ(socket->frames.size(), 1U);
  EXPECT_NE(socket->frames.front().find("attendance.changed"), std::string::npos);
}

}  // namespace
}  // namespace mirtel::jobs
