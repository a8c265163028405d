/*
 * Runs background jobs on their own thread: loop calls run_due each tick. Each job gets a pooled
 * connection and write transaction; the advisory lock is taken, job_runs is checked, and the job
 * runs. Its events are addressed and the run recorded before the commit. run_once runs one job
 * with no lock and no recorded run.
 */
#include "jobs/job_runner.hpp"

#include <spdlog/spdlog.h>

#include <exception>

#include "realtime/outbox.hpp"
#include "realtime/recipients.hpp"
#include "storage/transaction.hpp"

namespace mirtel::jobs {
namespace {

// Answers false when another instance holds the jobs' lock right now.
bool take_jobs_lock(storage::Connection& db) {
  // The xact variant holds the lock until the transaction ends, so each job's own transaction
  // takes it afresh; SQLite has no such lock to take.
  if (db.engine() != storage::Engine::kPostgres) return true;
  auto query = db.prepare("SELECT pg_try_advisory_xact_lock(1297569601, 3)");
  query.step();
  return query.boolean(0);
}

bool is_due(storage::Connection& db, const Job& job, Millis now) {
  auto query = db.prepare("SELECT last_run_at FROM job_runs WHERE name = ?1");
  query.bind(1, job.name);
  // No row means the job never ran and is due. For example, a last run at 1000 with a 600000
  // interval is due from now = 601000.
  return !query.step() || query.integer(0) + job.interval.count() <= now;
}

void record_run(storage::Connection& db, const Job& job, Millis now) {
  // Update first and insert only when no row matched, which covers a job's first run.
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

JobRunner::JobRunner(storage::ConnectionPool& pool, const Clock& clock, realtime::Hub& hub,
                     std::vector<Job> jobs, std::chrono::milliseconds tick)
    : pool_(pool),
      clock_(clock),
      hub_(hub),
      jobs_(std::move(jobs)),
      unreachable_(jobs_.size(), false),
      tick_(tick),
      thread_([this] { loop(); }) {}

JobRunner::~JobRunner() { stop(); }

void JobRunner::stop() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  // The joinable check lets the destructor call stop again after an explicit stop.
  if (thread_.joinable()) thread_.join();
}

bool JobRunner::run_once(storage::Connection& db, const Job& job, Millis now,
                         std::vector<realtime::Event>* events) {
  try {
    storage::Transaction transaction(db, storage::TransactionMode::kWrite);
    JobEvents raised;
    job.run(db, now, raised);
    transaction.commit();
    // Events are handed out only after the commit; a throw leaves `events` untouched.
    if (events != nullptr) *events = raised.take();
    return true;
  } catch (const std::exception& error) {
    spdlog::error("job {} failed: {}", job.name, error.what());
    return false;
  }
}

std::vector<std::pair<realtime::Event, std::vector<std::string>>> JobRunner::address(
    storage::Connection& db, std::vector<realtime::Event> events, Millis now) {
  std::vector<std::pair<realtime::Event, std::vector<std::string>>> to_publish;
  for (auto& event : events) {
    event.created_at = now;
    auto recipients = realtime::event_recipients(db, event);
    if (db.engine() == storage::Engine::kPostgres) {
      realtime::append_event(db, event, recipients);
    } else {
      to_publish.emplace_back(std::move(event), std::move(recipients));
    }
  }
  return to_publish;
}

std::vector<std::string> JobRunner::run_due() {
  std::vector<std::string> ran;
  for (std::size_t index = 0; index < jobs_.size(); ++index) {
    const auto& job = jobs_[index];
    // Each job in its own transaction, so that one failing leaves the others.
    try {
      auto db = pool_.acquire();
      storage::Transaction transaction(*db, storage::TransactionMode::kWrite);
      // When the lock is held elsewhere, the rest of this round is skipped and the loop tries
      // again next tick.
      if (!take_jobs_lock(*db)) return ran;
      const auto now = clock_.now();
      if (!is_due(*db, job, now)) continue;
      JobEvents events;
      job.run(*db, now, events);
      auto to_publish = address(*db, events.take(), now);
      record_run(*db, job, now);
      transaction.commit();
      // Ids are drawn only for events whose transaction committed, so a failed run uses none.
      for (auto& [event, recipients] : to_publish) {
        event.id = hub_.next_event_id();
        hub_.publish(event, recipients);
      }
      if (unreachable_[index]) spdlog::info("job {}: database reachable again", job.name);
      unreachable_[index] = false;
      spdlog::info("job {} ran", job.name);
      ran.push_back(job.name);
    } catch (const storage::DatabaseError& error) {
      // Another instance ran it at the same moment (a serialization
      // failure), or the database is away: the next round tries again.
      const bool away = error.kind() == storage::DatabaseError::Kind::kUnavailable;
      // Serialization retries are not logged, and an outage is warned about once. Two unavailable
      // rounds warn only on the first, and the next success logs that the database is back.
      if (error.kind() != storage::DatabaseError::Kind::kRetry && !(away && unreachable_[index]))
        spdlog::warn("job {}: {}", job.name, error.what());
      unreachable_[index] = away;
    } catch (const std::exception& error) {
      spdlog::error("job {} failed: {}", job.name, error.what());
    }
  }
  return ran;
}

void JobRunner::loop() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    // The mutex is released while jobs run, so stop can set stopping_ in the meantime.
    lock.unlock();
    run_due();
    lock.lock();
    // Waits one tick or until stop notifies; a true result means stopping_ is set.
    if (wake_.wait_for(lock, tick_, [this] { return stopping_; })) break;
  }
}

}  // namespace mirtel::jobs
