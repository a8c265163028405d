#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "common/clock.hpp"
#include "storage/connection.hpp"
#include "storage/connection_pool.hpp"

namespace mirtel::jobs {

// Work the server does by itself at intervals (purging expired records,
// later closing days, publishing at a set time, polling the bank). run is a
// plain function given a connection inside a write transaction and the
// server's time; the runner commits when it returns and rolls back when it
// throws.
struct Job {
  std::string name;
  std::chrono::milliseconds interval;
  std::function<void(storage::Connection& db, Millis now)> run;
};

// Runs each job when due (its interval since its last run, recorded in the
// job_runs table, by the server's clock) on one server instance only: a
// round of jobs holds a database-wide advisory lock on PostgreSQL (an
// instance that finds it taken skips the round), and the recorded last run
// tells the next holder the job is not due yet. On SQLite the write
// transaction excludes other writers. A round runs every tick on a thread of
// its own until stopped; a failing run is logged and tried again later.
class JobRunner {
 public:
  JobRunner(storage::ConnectionPool& pool, const Clock& clock, std::vector<Job> jobs,
            std::chrono::milliseconds tick = std::chrono::seconds(1));
  ~JobRunner();
  JobRunner(const JobRunner&) = delete;
  JobRunner& operator=(const JobRunner&) = delete;

  void stop();
  // One round: runs the jobs that are due. Answers the names of those run.
  std::vector<std::string> run_due();
  // Runs one job now in its transaction; false when it failed (logged).
  static bool run_once(storage::Connection& db, const Job& job, Millis now);

 private:
  void loop();

  storage::ConnectionPool& pool_;
  const Clock& clock_;
  std::vector<Job> jobs_;
  std::chrono::milliseconds tick_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace mirtel::jobs
