#include "jobs/job_runner.hpp"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <exception>

#include "storage/transaction.hpp"

namespace mirtel::jobs {

JobRunner::JobRunner(storage::ConnectionPool& pool, const Clock& clock, std::vector<Job> jobs)
    : pool_(pool), clock_(clock), jobs_(std::move(jobs)), thread_([this] { loop(); }) {}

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

void JobRunner::loop() {
  using Steady = std::chrono::steady_clock;
  std::vector<Steady::time_point> due(jobs_.size(), Steady::now());
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    const auto next = std::ranges::min_element(due);
    if (next == due.end()) {
      wake_.wait(lock, [this] { return stopping_; });
      break;
    }
    if (wake_.wait_until(lock, *next, [this] { return stopping_; })) break;
    const auto index = static_cast<std::size_t>(next - due.begin());
    lock.unlock();
    {
      auto connection = pool_.acquire();
      run_once(*connection, jobs_[index], clock_.now());
    }
    due[index] = Steady::now() + jobs_[index].interval;
    lock.lock();
  }
}

}  // namespace mirtel::jobs
