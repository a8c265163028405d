/*
 * Runs jobs on a fixed set of threads started in the constructor. try_submit queues a job under
 * the mutex and wakes one worker. Each worker waits on the condition, takes the front job and runs
 * it outside the lock. stop sets the flag, empties the queue, wakes all workers and joins them,
 * and the destructor calls it.
 */
#include "common/worker_pool.hpp"

#include <spdlog/spdlog.h>

#include <exception>

namespace mirtel {

WorkerPool::WorkerPool(std::size_t threads, std::size_t queue_capacity)
    : capacity_(queue_capacity) {
  threads_.reserve(threads);
  for (std::size_t i = 0; i < threads; ++i) threads_.emplace_back([this] { work(); });
}

WorkerPool::~WorkerPool() { stop(); }

bool WorkerPool::try_submit(std::function<void()> job) {
  {
    const std::lock_guard lock(mutex_);
    if (stopping_ || queue_.size() >= capacity_) return false;
    queue_.push_back(std::move(job));
  }
  // Notifying after the lock is released keeps the woken thread from blocking on it again.
  ready_.notify_one();
  return true;
}

void WorkerPool::stop() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    queue_.clear();
  }
  ready_.notify_all();
  for (auto& thread : threads_) {
    // Checking joinable lets a second stop, such as the destructor's after an explicit call, pass
    // without joining again.
    if (thread.joinable()) thread.join();
  }
}

void WorkerPool::work() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex_);
      ready_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      // The worker exits even if jobs were queued, since stop has already emptied the queue.
      if (stopping_) return;
      job = std::move(queue_.front());
      queue_.pop_front();
    }
    try {
      job();
    } catch (const std::exception& error) {
      // A job answers its own failures; this is a last resort that keeps
      // the thread alive.
      spdlog::error("background job failed: {}", error.what());
    }
  }
}

}  // namespace mirtel
