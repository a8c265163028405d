/*
 * Lends connections to threads under one mutex. free_slots_ counts connections that could still be
 * opened; idle_ holds opened ones that are returned. A Lease hands its connection back when it is
 * destroyed, and every path that frees capacity wakes one waiting thread.
 */
#include "storage/connection_pool.hpp"

namespace mirtel::storage {

ConnectionPool::Lease::Lease(ConnectionPool& pool, std::unique_ptr<Connection> connection)
    : pool_(&pool), connection_(std::move(connection)) {}

ConnectionPool::Lease::~Lease() {
  // A moved-from Lease holds no connection and returns nothing.
  if (connection_) pool_->release(std::move(connection_));
}

ConnectionPool::ConnectionPool(Factory open, std::size_t size)
    : open_(std::move(open)), free_slots_(size) {}

ConnectionPool::Lease ConnectionPool::acquire() {
  std::unique_lock lock(mutex_);
  // Waits until a returned connection exists or the pool is below its size.
  available_.wait(lock, [this] { return !idle_.empty() || free_slots_ > 0; });
  // One that broke while idle (the database restarted) is dropped here
  // instead of failing the request that would get it.
  while (!idle_.empty()) {
    // Takes the most recently returned connection first.
    auto connection = std::move(idle_.back());
    idle_.pop_back();
    if (connection->usable()) return {*this, std::move(connection)};
    // A dropped connection gives its slot back, so the loop may end by opening a new one.
    ++free_slots_;
  }
  --free_slots_;
  // Opening can take seconds, so it runs without the lock and other threads can still return or
  // take connections.
  lock.unlock();
  try {
    return {*this, open_()};
  } catch (...) {
    {
      std::lock_guard relock(mutex_);
      // A failed open gives the slot back and wakes another waiter, which may try again.
      ++free_slots_;
    }
    available_.notify_one();
    throw;
  }
}

void ConnectionPool::release(std::unique_ptr<Connection> connection) {
  {
    std::lock_guard lock(mutex_);
    if (connection->usable()) {
      idle_.push_back(std::move(connection));
    } else {
      // A broken connection is not kept; its slot lets a later acquire open a fresh one.
      ++free_slots_;
    }
  }
  available_.notify_one();
}

}  // namespace mirtel::storage
