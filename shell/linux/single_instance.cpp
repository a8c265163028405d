/*
 * Keeps one instance for each user. The first process to take an exclusive flock on the lock file
 * keeps it for its lifetime and listens on a Unix socket beside it. Later processes connect, send
 * their encoded start, shut down writing and wait for a one-byte acknowledgement. Both ends check
 * through SO_PEERCRED that the peer runs as the same user. The sender's steps share one deadline,
 * and the receiver reads without blocking through IncomingStart.
 */
#include "linux/single_instance.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <thread>

namespace mirtel::shell::linux_host {

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// The receiver sends this once the whole message has arrived; the sender ignores any other byte
// and keeps waiting.
constexpr char kAcknowledge = 1;
constexpr int kBacklog = 8;

std::optional<sockaddr_un> socket_address(const fs::path& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const auto& text = path.native();
  // The path needs room for its terminating NUL, so one of sizeof sun_path characters or more is
  // refused.
  if (text.size() >= sizeof address.sun_path) return std::nullopt;
  std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
  return address;
}

bool same_user(int socket) {
  ucred peer{};
  socklen_t size = sizeof peer;
  // A failed query counts as a different user.
  return ::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::getuid();
}

// Milliseconds left until `deadline`, at least 0.
int remaining(Clock::time_point deadline) {
  // Rounded up, so 0.3 ms left gives 1 and poll still waits instead of returning at once.
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Waits for `events` on `fd` until the deadline; errno ETIMEDOUT when it passes.
bool wait_for(int fd, short events, Clock::time_point deadline) {
  for (;;) {
    pollfd entry{.fd = fd, .events = events, .revents = 0};
    const int ready = ::poll(&entry, 1, remaining(deadline));
    if (ready > 0) return true;
    // A zero result before the deadline and EINTR both loop with the remaining time recomputed.
    if (ready == 0 && Clock::now() >= deadline) {
      errno = ETIMEDOUT;
      return false;
    }
    if (ready < 0 && errno != EINTR) return false;
  }
}

UniqueFd listen_at(const fs::path& path) {
  const auto address = socket_address(path);
  if (!address) return {};
  // Nonblocking, so accept returns nothing instead of blocking when no connection is waiting.
  UniqueFd listener(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (!listener.valid()) return {};
  // Holding the lock, any socket file left here belongs to a dead instance.
  ::unlink(path.c_str());
  if (::bind(listener.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0 ||
      ::chmod(path.c_str(), 0600) != 0 || ::listen(listener.get(), kBacklog) != 0) {
    return {};
  }
  return listener;
}

enum class Connect { connected, absent, refused, failed };

// Connects to the running instance. A missing or refusing socket means there
// is no instance to reach; it is retried briefly because the lock holder binds
// its socket just after taking the lock.
Connect connect_to(int socket, const sockaddr_un& address, Clock::time_point deadline) {
  // A missing or refusing socket is retried for at most 200 ms, and EAGAIN until the full
  // deadline. With a 1000 ms timeout an absent socket is given up after 200 ms, while a busy one
  // is retried for the whole second.
  const auto give_up_absent = std::min(deadline, Clock::now() + std::chrono::milliseconds(200));
  for (;;) {
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
      return Connect::connected;
    }
    const int error = errno;
    if (error == EINTR) continue;
    // A socket this user may not use is not this user's instance.
    if (error == EACCES || error == EPERM) return Connect::refused;
    const bool absent = error == ENOENT || error == ECONNREFUSED;
    if (!absent && error != EAGAIN) return Connect::failed;
    const auto limit = absent ? give_up_absent : deadline;
    if (Clock::now() >= limit) {
      if (absent) return Connect::absent;
      errno = ETIMEDOUT;
      return Connect::failed;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

bool send_all(int socket, std::string_view bytes, Clock::time_point deadline) {
  while (!bytes.empty()) {
    // MSG_NOSIGNAL makes a closed peer give an error instead of SIGPIPE; after a partial send the
    // rest is sent.
    const ssize_t sent = ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent >= 0) {
      bytes.remove_prefix(static_cast<std::size_t>(sent));
    } else if (errno == EAGAIN) {
      if (!wait_for(socket, POLLOUT, deadline)) return false;
    } else if (errno != EINTR) {
      return false;
    }
  }
  return true;
}

bool receive_acknowledge(int socket, Clock::time_point deadline) {
  for (;;) {
    if (!wait_for(socket, POLLIN, deadline)) return false;
    char answer = 0;
    const ssize_t got = ::recv(socket, &answer, 1, 0);
    if (got == 1 && answer == kAcknowledge) return true;
    // The receiver closed without answering; errno is set to ECONNRESET so the failure text
    // carries an error number.
    if (got == 0) {
      errno = ECONNRESET;
      return false;
    }
    if (got < 0 && errno != EINTR && errno != EAGAIN) return false;
  }
}

// A Startup that did not forward, with an optional diagnostic; the caller adds the server when it
// holds the lock.
Startup on_its_own(std::string diagnostic = {}) {
  Startup startup;
  startup.diagnostic = std::move(diagnostic);
  return startup;
}

Startup handed_over(std::string diagnostic = {}) {
  Startup startup;
  startup.forwarded = true;
  startup.diagnostic = std::move(diagnostic);
  return startup;
}

std::string forward_failure(std::chrono::milliseconds timeout, int error) {
  return "single_instance failed to forward arguments to the running instance within " +
         std::to_string(timeout.count()) + "ms (error " + std::to_string(error) + ")";
}

}  // namespace

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
  // A self-move does nothing; otherwise the current descriptor is closed before the other's is
  // taken.
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.release();
  }
  return *this;
}

UniqueFd::~UniqueFd() {
  if (fd_ >= 0) ::close(fd_);
}

IncomingStart::Progress IncomingStart::read_available() {
  std::array<char, 4096> chunk{};
  for (;;) {
    // Drains the socket in chunks of 4096 bytes until it would block or the peer closes. Passing
    // kLimit (1 MiB) fails the read.
    const ssize_t got = ::recv(connection_.get(), chunk.data(), chunk.size(), 0);
    if (got > 0) {
      buffer_.append(chunk.data(), static_cast<std::size_t>(got));
      if (buffer_.size() > kLimit) return Progress::failed;
      continue;
    }
    if (got == 0) {
      // A sender that gave up waiting has closed its end: the answer then
      // fails and the start is dropped, as the sender already reported.
      const char answer = kAcknowledge;
      const bool answered = ::send(connection_.get(), &answer, 1, MSG_NOSIGNAL | MSG_DONTWAIT) == 1;
      return answered ? Progress::complete : Progress::failed;
    }
    if (errno == EINTR) continue;
    // EAGAIN means more may come, so the watch keeps the connection; any other error fails it.
    return errno == EAGAIN ? Progress::waiting : Progress::failed;
  }
}

InstanceServer::InstanceServer(UniqueFd lock, UniqueFd listener, fs::path socket_path)
    : lock_(std::move(lock)),
      listener_(std::move(listener)),
      socket_path_(std::move(socket_path)) {}

InstanceServer::~InstanceServer() {
  // Still holding the lock, so the socket file is ours to remove.
  if (listener_.valid()) ::unlink(socket_path_.c_str());
}

// Skips connections from other users, which close as their UniqueFd leaves scope. Returns nothing
// once accept fails, including when no connection is waiting.
std::optional<IncomingStart> InstanceServer::accept() const {
  for (;;) {
    UniqueFd connection(::accept4(listener_.get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
    if (!connection.valid()) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (same_user(connection.get())) return IncomingStart(std::move(connection));
  }
}

Startup claim_single_instance(const fs::path& folder, std::string_view identifier,
                              const SecondStart& start, std::chrono::milliseconds timeout) {
  const auto lock_path = folder / (std::string(identifier) + "-sim");
  const auto socket_path = folder / (std::string(identifier) + "-siw");

  // O_NOFOLLOW refuses a symbolic link placed at the lock path.
  UniqueFd lock(::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
  if (!lock.valid()) {
    return on_its_own("single_instance cannot open " + lock_path.string() + ": " +
                      std::strerror(errno));
  }
  // A lock file of another user (in a folder others can write) says nothing
  // about this user's instance.
  struct stat lock_info {};
  if (::fstat(lock.get(), &lock_info) != 0 || lock_info.st_uid != ::getuid()) {
    return on_its_own("single_instance " + lock_path.string() +
                      " is not this user's; starting on its own");
  }
  int locked = 0;
  do {
    // Nonblocking: a lock held elsewhere fails at once with EWOULDBLOCK instead of waiting.
    locked = ::flock(lock.get(), LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);

  // Even when the socket cannot be set up, the server keeps the lock, so later starts find no
  // socket and run on their own.
  if (locked == 0) {
    auto listener = listen_at(socket_path);
    std::string diagnostic;
    if (!listener.valid()) {
      diagnostic =
          "single_instance cannot listen on " + socket_path.string() + ": " + std::strerror(errno);
    }
    Startup startup = on_its_own(std::move(diagnostic));
    startup.server.emplace(std::move(lock), std::move(listener), socket_path);
    return startup;
  }
  if (errno != EWOULDBLOCK) {
    return on_its_own("single_instance cannot lock " + lock_path.string() + ": " +
                      std::strerror(errno));
  }

  // Another instance holds the lock: hand it this start.
  const auto deadline = Clock::now() + timeout;
  const auto address = socket_address(socket_path);
  UniqueFd connection(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  // Without an address or a socket the holder cannot be reached, so this process starts on its own
  // with no diagnostic.
  if (!address || !connection.valid()) return on_its_own();
  switch (connect_to(connection.get(), *address, deadline)) {
    case Connect::absent:
      return on_its_own();
    case Connect::refused:
      return on_its_own("single_instance cannot use " + socket_path.string() + ": " +
                        std::strerror(errno) + "; starting on its own");
    case Connect::failed:
      // A connection that failed or timed out while the lock is held still reports forwarded, so
      // this process exits with a diagnostic instead of running beside the holder.
      return handed_over(forward_failure(timeout, errno));
    case Connect::connected:
      break;
  }
  // The listener must also run as this user before the start is sent to it.
  if (!same_user(connection.get())) return on_its_own();
  const auto message = encode(start);
  // Shutting down writing marks the end of the message, the end of stream that read_available
  // waits for before it answers.
  if (!send_all(connection.get(), message, deadline) ||
      ::shutdown(connection.get(), SHUT_WR) != 0 ||
      !receive_acknowledge(connection.get(), deadline)) {
    return handed_over(forward_failure(timeout, errno));
  }
  return handed_over();
}

}  // namespace mirtel::shell::linux_host
