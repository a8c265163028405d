#pragma once

#include <memory>
#include <string>

namespace mirtel::realtime {

// One open WebSocket as the hub sees it. Both calls may come from any thread
// and must not block.
class SocketSink {
 public:
  virtual ~SocketSink() = default;
  virtual void send(std::shared_ptr<const std::string> frame) = 0;
  // Closes the socket cleanly (its session ended).
  virtual void close() = 0;
};

}  // namespace mirtel::realtime
