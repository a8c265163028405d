/*
 * Keeps a registry of open sockets keyed by id, with a per-user index, and fans events and close
 * orders out to them. Every method takes the one mutex only to read or change the maps; sinks are
 * locked into shared pointers under it and called after it is released, so a slow send or close
 * never holds up other threads. A sink whose socket has already gone is skipped.
 */
#include "realtime/hub.hpp"

#include <algorithm>

namespace mirtel::realtime {

Hub::SocketId Hub::attach(const std::string& user_id, const std::string& session_id,
                          std::weak_ptr<SocketSink> sink) {
  std::lock_guard lock(mutex_);
  // Ids start at 1 and never repeat within a Hub; each socket gets an entry in both maps, which
  // detach keeps in step.
  const SocketId id = ++last_socket_id_;
  sockets_.emplace(id, Socket{user_id, session_id, std::move(sink)});
  by_user_.emplace(user_id, id);
  return id;
}

void Hub::detach(SocketId socket) {
  std::lock_guard lock(mutex_);
  const auto found = sockets_.find(socket);
  if (found == sockets_.end()) return;
  auto [first, last] = by_user_.equal_range(found->second.user_id);
  // A user may own several sockets, so only the index entry carrying this socket id is erased.
  for (auto it = first; it != last; ++it) {
    if (it->second == socket) {
      by_user_.erase(it);
      break;
    }
  }
  sockets_.erase(found);
}

void Hub::publish(const Event& event, const std::vector<std::string>& recipient_user_ids) {
  std::vector<std::shared_ptr<SocketSink>> targets;
  {
    std::lock_guard lock(mutex_);
    for (const auto& user_id : recipient_user_ids) {
      auto [first, last] = by_user_.equal_range(user_id);
      for (auto it = first; it != last; ++it) {
        if (auto sink = sockets_.at(it->second).sink.lock()) targets.push_back(std::move(sink));
      }
    }
  }
  if (targets.empty()) return;
  // The frame is serialised once and shared by all targets rather than built per socket.
  const auto frame = std::make_shared<const std::string>(event_frame(event));
  for (const auto& sink : targets) sink->send(frame);
}

void Hub::close_sessions(const std::vector<std::string>& session_ids) {
  std::vector<std::shared_ptr<SocketSink>> targets;
  {
    std::lock_guard lock(mutex_);
    for (const auto& [id, socket] : sockets_) {
      if (std::ranges::find(session_ids, socket.session_id) == session_ids.end()) continue;
      if (auto sink = socket.sink.lock()) targets.push_back(std::move(sink));
    }
  }
  for (const auto& sink : targets) sink->close();
}

void Hub::close_all() {
  std::vector<std::shared_ptr<SocketSink>> targets;
  {
    std::lock_guard lock(mutex_);
    for (const auto& [id, socket] : sockets_) {
      if (auto sink = socket.sink.lock()) targets.push_back(std::move(sink));
    }
  }
  for (const auto& sink : targets) sink->close();
}

std::size_t Hub::socket_count() const {
  std::lock_guard lock(mutex_);
  return sockets_.size();
}

}  // namespace mirtel::realtime
