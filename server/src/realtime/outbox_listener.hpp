#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "realtime/hub.hpp"

namespace mirtel::realtime {

// Delivers the events of the shared outbox (PostgreSQL) to this instance's
// sockets: listens for the outbox's signal on a connection of its own, and
// also looks every second, so a lost signal delays an event but never drops
// it. Rows are delivered in id order, each once. When the database is lost,
// every socket is closed (the events of the outage cannot reach them; the
// pages reconnect and reload) and the listener connects again until the
// database is back.
class OutboxListener {
 public:
  OutboxListener(std::string url, Hub& hub);
  ~OutboxListener();
  OutboxListener(const OutboxListener&) = delete;
  OutboxListener& operator=(const OutboxListener&) = delete;

  // Waits (up to the timeout) until the listener is connected and reading.
  bool wait_until_listening(std::chrono::milliseconds timeout);

 private:
  void run(const std::stop_token& stop);
  void listen_until_lost(const std::stop_token& stop);

  std::string url_;
  Hub& hub_;
  std::mutex mutex_;
  std::condition_variable_any changed_;
  bool listening_ = false;
  std::int64_t last_id_ = -1;  // -1 until the first connection
  std::jthread thread_;
};

}  // namespace mirtel::realtime
