#include "jobs/job_runner.hpp"

#include <spdlog/spdlog.h>

#include <exception>

#include "storage/transaction.hpp"

namespace mirtel::jobs {
namespace {

// Answers false when another instance holds the jobs' lock right now.
bool take_jobs_lock(storage::Connection& db) {
  if (db.engine() != storage::Engine::kPostgres) return true;
  auto query = db.prepare("SELECT pg_try_advisory_xact_lock(1297569601, 3)");
  query.step();
  return query.boolean(0);
}

bool is_due(storage::Connection& db, const Job& job, Millis now) {
  auto query = db.prepare("SELECT last_run_at FROM job_runs WHERE name = ?1");
  query.bind(1, job.name);
  return !query.step() || query.integer(0) + job.interval.count() <= now;
}

void record_run(storage::Connection& db, const Job& job, Millis now) {
  if (db.prepare("UPDATE job_runs SET last_run_at = ?2 WHERE name = ?1")
          .bind(1, job.name)
          .bind(2, now)
          .execute() == 0) {
    db.prepare("INSERT INTO job_runs (name, last_run_at) VALUES (?1, ?2)")
        .bind(1, job.name)
        .bind(2, now)
        .execute();
  }
}

}  // namespace

JobRunner::JobRunner(storage::ConnectionPool& pool, const Clock& clock, std::vector<Job> jobs,
                     std::chrono::milliseconds tick)
    : pool_(pool), clock_(clock), jobs_(std::move(jobs)), tick_(tick), thread_([this] {
        loop();
      }) {}

JobRunner::~JobRunner() { stop(); }

void JobRunner::stop() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

bool JobRunner::run_once(storage::Connection& db, const Job& job, Millis now) {
  try {
    storage::Transaction transaction(db, storage::TransactionMode::kWrite);
    job.run(db, now);
    transaction.commit();
    return true;
  } catch (const std::exception& error) {
    spdlog::error("job {} failed: {}", job.name, error.what());
    return false;
  }
}

std::vector<std::string> JobRunner::run_due() {
  std::vector<std::string> ran;
  for (const auto& job : jobs_) {
    // Each job in its own transaction, so that one failing leaves the others.
    try {
      auto db = pool_.acquire();
      storage::Transaction transaction(*db, storage::TransactionMode::kWrite);
      if (!take_jobs_lock(*db)) return ran;
      const auto now = clock_.now();
      if (!is_due(*db, job, now)) continue;
      job.run(*db, now);
      record_run(*db, job, now);
      transaction.commit();
      spdlog::info("job {} ran", job.name);
      ran.push_back(job.name);
    } catch (const storage::DatabaseError& error) {
      // Another instance ran it at the same moment (a serialization
      // failure), or the database is away: the next round tries again.
      if (error.kind() != storage::DatabaseError::Kind::kRetry)
        spdlog::warn("job {}: {}", job.name, error.what());
    } catch (const std::exception& error) {
      spdlog::error("job {} failed: {}", job.name, error.what());
    }
  }
  return ran;
}

void JobRunner::loop() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    lock.unlock();
    run_due();
    lock.lock();
    if (wake_.wait_for(lock, tick_, [this] { return stopping_; })) break;
  }
}

}  // namespace mirtel::jobs
