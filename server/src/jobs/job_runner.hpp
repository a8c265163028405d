#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "common/clock.hpp"
#include "realtime/event.hpp"
#include "realtime/hub.hpp"
#include "storage/connection.hpp"
#include "storage/connection_pool.hpp"

namespace mirtel::jobs {

// The realtime events a job's run raises (sessions it closed, items it
// published, …). The runner addresses them to the members of their company
// and delivers them only when the run's transaction commits.
class JobEvents {
 public:
  void emit(realtime::Event event) { events_.push_back(std::move(event)); }
  std::vector<realtime::Event> take() { return std::exchange(events_, {}); }

 private:
  std::vector<realtime::Event> events_;
};

// Work the server does by itself at intervals (purging expired records,
// closing forgotten sessions, publishing at a set time, polling the bank).
// run is a plain function given a connection inside a write transaction, the
// server's time and where to raise events; the runner commits when it
// returns and rolls back (dropping its events) when it throws.
struct Job {
  std::string name;
  std::chrono::milliseconds interval;
  std::function<void(storage::Connection& db, Millis now, JobEvents& events)> run;
};

// Runs each job when due (its interval since its last run, recorded in the
// job_runs table, by the server's clock) on one server instance only: a
// round of jobs holds a database-wide advisory lock on PostgreSQL (an
// instance that finds it taken skips the round), and the recorded last run
// tells the next holder the job is not due yet. On SQLite the write
// transaction excludes other writers. A round runs every tick on a thread of
// its own until stopped; a failing run is logged and tried again later (a
// database that stays away is logged once when it goes and once when it is
// back, not every tick).
class JobRunner {
 public:
  JobRunner(storage::ConnectionPool& pool, const Clock& clock, realtime::Hub& hub,
            std::vector<Job> jobs, std::chrono::milliseconds tick = std::chrono::seconds(1));
  ~JobRunner();
  JobRunner(const JobRunner&) = delete;
  JobRunner& operator=(const JobRunner&) = delete;

  void stop();
  // One round: runs the jobs that are due. Answers the names of those run.
  std::vector<std::string> run_due();
  // Runs one job now in its transaction; false when it failed (logged).
  // The events it raised are handed back through `events`, undelivered.
  static bool run_once(storage::Connection& db, const Job& job, Millis now,
                       std::vector<realtime::Event>* events = nullptr);

 private:
  void loop();
  // Addresses the events inside the run's transaction: on PostgreSQL they go
  // to the shared outbox there; on SQLite they are answered for publishing
  // once the transaction committed.
  std::vector<std::pair<realtime::Event, std::vector<std::string>>> address(
      storage::Connection& db, std::vector<realtime::Event> events, Millis now);

  storage::ConnectionPool& pool_;
  const Clock& clock_;
  realtime::Hub& hub_;
  std::vector<Job> jobs_;
  std::vector<bool> unreachable_;  // per job: its last round found the database away
  std::chrono::milliseconds tick_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace mirtel::jobs
