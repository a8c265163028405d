#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "realtime/event.hpp"
#include "realtime/socket_sink.hpp"

namespace mirtel::realtime {

// The open sockets by user and session. Delivers each event to the sockets
// of the users it is addressed to and to no one else.
class Hub {
 public:
  using SocketId = std::uint64_t;

  explicit Hub(std::chrono::milliseconds pulse_interval = kPulseInterval)
      : pulse_interval_(pulse_interval) {}

  std::chrono::milliseconds pulse_interval() const { return pulse_interval_; }

  SocketId attach(const std::string& user_id, const std::string& session_id,
                  std::weak_ptr<SocketSink> sink);
  void detach(SocketId socket);

  std::int64_t next_event_id() { return ++last_event_id_; }

  // Sends the event to every socket of the given users.
  void publish(const Event& event, const std::vector<std::string>& recipient_user_ids);
  // Closes the sockets opened under these sessions (sign-out, revocation).
  void close_sessions(const std::vector<std::string>& session_ids);
  // Closes every socket (the events they would need can no longer reach them).
  void close_all();

  std::size_t socket_count() const;

 private:
  struct Socket {
    std::string user_id;
    std::string session_id;
    std::weak_ptr<SocketSink> sink;
  };

  const std::chrono::milliseconds pulse_interval_;
  mutable std::mutex mutex_;
  SocketId last_socket_id_ = 0;
  std::atomic<std::int64_t> last_event_id_{0};
  std::unordered_map<SocketId, Socket> sockets_;
  std::unordered_multimap<std::string, SocketId> by_user_;
};

}  // namespace mirtel::realtime
