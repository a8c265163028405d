#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace mirtel {

// A few threads for slow work (argon2 hashes) with a bounded queue: when the
// queue is full, try_submit refuses at once, so that the caller can answer
// "busy" instead of letting the backlog grow.
class WorkerPool {
 public:
  WorkerPool(std::size_t threads, std::size_t queue_capacity);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // False when the queue is full or the pool has stopped.
  bool try_submit(std::function<void()> job);
  // Drops the queued jobs, waits for the running ones and ends the threads.
  void stop();

 private:
  void work();

  std::size_t capacity_;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::function<void()>> queue_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace mirtel
