#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/second_start.hpp"

namespace mirtel::shell::linux_host {

// A file descriptor closed on destruction.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept;
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd();

  [[nodiscard]] int get() const { return fd_; }
  [[nodiscard]] bool valid() const { return fd_ >= 0; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_ = -1;
};

// One forwarded start being received. The sender writes its message and
// shuts down its side; the message is complete at end of stream, and the
// receiver then answers with one byte so the sender knows it arrived.
class IncomingStart {
 public:
  explicit IncomingStart(UniqueFd connection) : connection_(std::move(connection)) {}

  enum class Progress { waiting, complete, failed };

  [[nodiscard]] int fd() const { return connection_.get(); }
  // Reads what has arrived without blocking.
  Progress read_available();
  [[nodiscard]] SecondStart message() const { return decode_second_start(buffer_); }

 private:
  static constexpr std::size_t kLimit = 1 << 20;
  UniqueFd connection_;
  std::string buffer_;
};

// The first instance's hold on the program: the lock, kept for the lifetime of
// the process, and the socket later starts forward to.
class InstanceServer {
 public:
  InstanceServer(UniqueFd lock, UniqueFd listener, std::filesystem::path socket_path);
  InstanceServer(InstanceServer&&) = default;
  InstanceServer& operator=(InstanceServer&&) = default;
  ~InstanceServer();

  // -1 when the socket could not be set up (the instance then cannot be reached).
  [[nodiscard]] int listen_fd() const { return listener_.get(); }
  // A connection from a process of the same user, if one is waiting.
  [[nodiscard]] std::optional<IncomingStart> accept() const;

 private:
  UniqueFd lock_;
  UniqueFd listener_;
  std::filesystem::path socket_path_;
};

// The outcome of starting: either this process is the first instance (it holds
// the server), or it forwarded its start to the running one and must exit, or
// it runs on its own because the running instance could not be found.
struct Startup {
  std::optional<InstanceServer> server;
  bool forwarded = false;
  // A line for the diagnostic output, empty when all went well.
  std::string diagnostic;
};

// Lock file and socket names: the identifier followed by "-sim" and "-siw".
Startup claim_single_instance(const std::filesystem::path& folder, std::string_view identifier,
                              const SecondStart& start, std::chrono::milliseconds timeout);

}  // namespace mirtel::shell::linux_host
