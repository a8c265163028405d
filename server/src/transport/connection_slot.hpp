#pragma once

#include <atomic>
#include <memory>

namespace mirtel::transport {

// One open connection counted against the listener's cap, for as long as the
// session that holds it lives (through a WebSocket upgrade too).
class ConnectionSlot {
 public:
  ConnectionSlot() = default;
  explicit ConnectionSlot(std::shared_ptr<std::atomic<int>> open) : open_(std::move(open)) {
    if (open_) ++*open_;
  }
  ~ConnectionSlot() {
    if (open_) --*open_;
  }
  ConnectionSlot(ConnectionSlot&& other) noexcept = default;
  ConnectionSlot& operator=(ConnectionSlot&&) = delete;
  ConnectionSlot(const ConnectionSlot&) = delete;
  ConnectionSlot& operator=(const ConnectionSlot&) = delete;

 private:
  std::shared_ptr<std::atomic<int>> open_;
};

}  // namespace mirtel::transport
