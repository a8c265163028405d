/*
 * Exercises the Linux single-instance claim. The first start holds a lock file and listens on a
 * socket in a folder, and later starts forward their working directory and arguments over that
 * socket. A helper polls the server as the event loop would and reads a forwarded start in pieces.
 * The cases are a successful forward, a first instance that never reads, a missing or stale
 * socket, a lock file owned by another user, and descriptor inheritance.
 */
#include "linux/single_instance.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <filesystem>
#include <future>
#include <optional>

#include "temp_folder.hpp"

namespace mirtel::shell::linux_host {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr std::string_view kId = "work.mirtel.work";

// Receives one forwarded start on `server` the way the event loop does.
std::optional<SecondStart> receive(const InstanceServer& server, std::chrono::milliseconds wait) {
  pollfd listener{.fd = server.listen_fd(), .events = POLLIN, .revents = 0};
  // Any result but one ready descriptor ends with nothing, whether that is zero on timeout or -1
  // on error.
  if (::poll(&listener, 1, static_cast<int>(wait.count())) != 1) return std::nullopt;
  auto incoming = server.accept();
  if (!incoming) return std::nullopt;
  // read_available can report waiting after a partial read, so each round polls again with a fresh
  // full wait.
  for (;;) {
    pollfd connection{.fd = incoming->fd(), .events = POLLIN, .revents = 0};
    if (::poll(&connection, 1, static_cast<int>(wait.count())) != 1) return std::nullopt;
    switch (incoming->read_available()) {
      case IncomingStart::Progress::waiting:
        continue;
      case IncomingStart::Progress::complete:
        return incoming->message();
      case IncomingStart::Progress::failed:
        return std::nullopt;
    }
  }
}

bool close_on_exec(int fd) { return (::fcntl(fd, F_GETFD) & FD_CLOEXEC) != 0; }

class SingleInstanceTest : public ::testing::Test {
 protected:
  testing::TempFolder temp;
  SecondStart start{"/home/anna", {"--from", "desktop"}};

  // Every claim in a test uses the same folder, id and start, so a later call competes with the
  // first.
  Startup claim(std::chrono::milliseconds timeout = 2000ms) {
    return claim_single_instance(temp.path(), kId, start, timeout);
  }
};

TEST_F(SingleInstanceTest, SecondStartReachesTheFirstInstance) {
  auto first = claim();
  ASSERT_TRUE(first.server);
  EXPECT_TRUE(first.diagnostic.empty()) << first.diagnostic;
  EXPECT_TRUE(fs::exists(temp.path() / "work.mirtel.work-sim"));
  EXPECT_TRUE(fs::is_socket(temp.path() / "work.mirtel.work-siw"));

  // The second claim runs on another thread because it blocks until the first instance reads, and
  // receive does that reading.
  auto second = std::async(std::launch::async, [this] { return claim(); });
  const auto received = receive(*first.server, 2000ms);
  const auto outcome = second.get();
  EXPECT_TRUE(outcome.forwarded);
  EXPECT_FALSE(outcome.server);
  EXPECT_TRUE(outcome.diagnostic.empty()) << outcome.diagnostic;
  ASSERT_TRUE(received);
  EXPECT_EQ(*received, start);
}

TEST_F(SingleInstanceTest, UnresponsiveFirstInstanceMakesTheSecondGiveUpAndIsNotBroughtForward) {
  auto first = claim();
  ASSERT_TRUE(first.server);
  const auto began = std::chrono::steady_clock::now();
  // The claim must wait out the whole limit, still report forwarded, and carry a diagnostic naming
  // the limit.
  const auto outcome = claim(300ms);  // the first instance reads nothing meanwhile
  const auto waited = std::chrono::steady_clock::now() - began;
  EXPECT_TRUE(outcome.forwarded);
  EXPECT_EQ(outcome.diagnostic,
            "single_instance failed to forward arguments to the running instance within 300ms "
            "(error 110)");
  EXPECT_GE(waited, 300ms);
  EXPECT_LT(waited, 1000ms);
  // When the first instance catches up, the abandoned start is dropped.
  EXPECT_EQ(receive(*first.server, 500ms), std::nullopt);
}

TEST_F(SingleInstanceTest, RunningInstanceWithoutSocketLetsTheNewOneRunOnItsOwn) {
  auto first = claim();
  ASSERT_TRUE(first.server);
  // Only the socket goes, and the lock stays held, so the new start neither forwards nor serves.
  fs::remove(temp.path() / "work.mirtel.work-siw");
  const auto outcome = claim();
  EXPECT_FALSE(outcome.forwarded);
  EXPECT_FALSE(outcome.server);
}

TEST_F(SingleInstanceTest, ALockHeldUnderAnotherUsersFileIsNotThisUsersInstance) {
  if (::getuid() != 0) GTEST_SKIP() << "needs root to give the lock file to another user";
  auto first = claim();
  ASSERT_TRUE(first.server);
  // Handing the lock file to another user id makes the new claim refuse the held lock as its own.
  ASSERT_EQ(::chown((temp.path() / "work.mirtel.work-sim").c_str(), 65534, 65534), 0);
  const auto outcome = claim();
  EXPECT_FALSE(outcome.forwarded);
  EXPECT_FALSE(outcome.server);
  EXPECT_NE(outcome.diagnostic.find("is not this user's"), std::string::npos) << outcome.diagnostic;
}

TEST_F(SingleInstanceTest, StaleSocketIsReplacedAndEndingReleasesEverything) {
  // A regular file sits where the socket belongs. The claim replaces it, and destroying the server
  // at the block's end removes the socket.
  testing::write_text(temp.path() / "work.mirtel.work-siw", "left by a crashed instance");
  {
    auto first = claim();
    ASSERT_TRUE(first.server);
    EXPECT_GE(first.server->listen_fd(), 0);
    EXPECT_TRUE(fs::is_socket(temp.path() / "work.mirtel.work-siw"));
  }
  EXPECT_FALSE(fs::exists(temp.path() / "work.mirtel.work-siw"));
  EXPECT_TRUE(claim().server);
}

TEST_F(SingleInstanceTest, LockAndSocketAreNotInheritedByChildProcesses) {
  auto first = claim();
  ASSERT_TRUE(first.server);
  EXPECT_TRUE(close_on_exec(first.server->listen_fd()));
  int lock_descriptors = 0;
  // Exactly one open descriptor of this process must resolve to the lock file, and it must be
  // close-on-exec.
  for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    const auto target = fs::read_symlink(entry.path(), error);
    if (error || target != temp.path() / "work.mirtel.work-sim") continue;
    ++lock_descriptors;
    EXPECT_TRUE(close_on_exec(std::stoi(entry.path().filename().string())));
  }
  EXPECT_EQ(lock_descriptors, 1);
}

}  // namespace
}  // namespace mirtel::shell::linux_host
