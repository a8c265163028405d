#include "windows/single_instance.hpp"

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "temp_folder.hpp"
#include "windows/wide_text.hpp"

// The single instance between real processes: mirtel-instance-probe plays the
// program. Waits are generous (Wine on a loaded machine starts a process in
// seconds); what is asserted is what each process did and said.
namespace mirtel::shell::windows_host {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

std::filesystem::path probe_path() {
  std::wstring self(MAX_PATH, L'\0');
  self.resize(::GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size())));
  return std::filesystem::path(self).parent_path() / L"mirtel-instance-probe.exe";
}

// An inheritable file a started process writes its output to.
UniqueHandle output_file(const std::filesystem::path& path) {
  SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
  return UniqueHandle(::CreateFileW(path.c_str(), GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    &inherit, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
}

// One started probe, its standard output and error going to files of a
// temporary folder; terminated if still running at the end of the test.
class Probe {
 public:
  explicit Probe(const std::vector<std::string>& args) {
    const auto out = output_file(folder_.path() / "out.txt");
    const auto err = output_file(folder_.path() / "err.txt");
    std::wstring command = L"\"" + probe_path().wstring() + L"\"";
    for (const auto& arg : args) command += L" \"" + to_wide(arg) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = out.get();
    startup.hStdError = err.get();
    PROCESS_INFORMATION info{};
    started_ = Clock::now();
    if (!::CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                          &startup, &info)) {
      throw std::runtime_error("cannot start the probe");
    }
    ::CloseHandle(info.hThread);
    process_ = UniqueHandle(info.hProcess);
  }
  Probe(const Probe&) = delete;
  Probe& operator=(const Probe&) = delete;
  ~Probe() {
    if (!exit_code(0ms)) ::TerminateProcess(process_.get(), 99);
    ::WaitForSingleObject(process_.get(), 10000);
  }

  // The exit status, once the process ended within `limit`.
  std::optional<DWORD> exit_code(std::chrono::milliseconds limit) {
    if (::WaitForSingleObject(process_.get(), static_cast<DWORD>(limit.count())) != WAIT_OBJECT_0) {
      return std::nullopt;
    }
    if (!ended_) ended_ = Clock::now();
    DWORD code = 0;
    ::GetExitCodeProcess(process_.get(), &code);
    return code;
  }
  // Seconds from start to exit (after exit_code reported it).
  [[nodiscard]] double seconds() const {
    return std::chrono::duration<double>(ended_.value_or(Clock::now()) - started_).count();
  }
  // Waits until standard output holds `text`.
  bool says(std::string_view text, std::chrono::seconds limit = 60s) {
    const auto until = Clock::now() + limit;
    while (out().find(text) == std::string::npos) {
      if (Clock::now() > until) return false;
      ::Sleep(50);
    }
    return true;
  }
  [[nodiscard]] std::string out() const { return testing::read_text(folder_.path() / "out.txt"); }
  [[nodiscard]] std::string err() const { return testing::read_text(folder_.path() / "err.txt"); }

 private:
  testing::TempFolder folder_;
  UniqueHandle process_;
  Clock::time_point started_;
  std::optional<Clock::time_point> ended_;
};

// A name of its own for each test, so a leftover process cannot interfere.
std::string fresh_id(std::string_view test) {
  return "work.mirtel.work.test-" + std::string(test) + "-" +
         std::to_string(::GetCurrentProcessId());
}

std::string working_directory() {
  std::wstring buffer(MAX_PATH, L'\0');
  buffer.resize(::GetCurrentDirectoryW(static_cast<DWORD>(buffer.size()), buffer.data()));
  return to_utf8(buffer);
}

const std::string kGaveUp =
    "single_instance failed to forward arguments to the running instance within 10000ms (error "
    "1460)";

TEST(SingleInstance, SecondStartIsForwardedToTheFirstWhichComesForward) {
  // The program's own names: mutex, window class and window name.
  Probe first({"--exit-after-ms", "120000"});
  ASSERT_TRUE(first.says("first\n")) << first.out() << first.err();
  const UniqueHandle mutex(::OpenMutexW(SYNCHRONIZE, FALSE, L"work.mirtel.work-sim"));
  EXPECT_NE(mutex.get(), nullptr);
  HWND window = ::FindWindowW(L"work.mirtel.work-sic", L"work.mirtel.work-siw");
  ASSERT_NE(window, nullptr);
  const auto styles = static_cast<DWORD>(::GetWindowLongPtrW(window, GWL_EXSTYLE));
  const DWORD wanted = WS_EX_NOACTIVATE | WS_EX_TRANSPARENT | WS_EX_LAYERED | WS_EX_TOOLWINDOW;
  EXPECT_EQ(styles & wanted, wanted);
  EXPECT_FALSE(::IsWindowVisible(window));

  Probe second({"--", "--turno", "è ✓", ""});
  const auto code = second.exit_code(60s);
  ASSERT_TRUE(code) << "the second start did not end";
  EXPECT_EQ(*code, 0U);
  EXPECT_EQ(second.out(), "forwarded\n");
  EXPECT_EQ(second.err(), "");
  // The first instance got the working directory and the arguments and
  // brought its minimized window back.
  ASSERT_TRUE(first.says("received ")) << first.out();
  EXPECT_NE(
      first.out().find("received " + working_directory() + "|--turno|è ✓| minimized=0 visible=1\n"),
      std::string::npos)
      << first.out();
  std::printf("second start forwarded and ended in %.2f s\n", second.seconds());
  // Well below the give-up time even on a loaded machine.
  EXPECT_LT(second.seconds(), 9.0);
}

TEST(SingleInstance, StoppedFirstInstanceIsGivenUpOnAndNotBroughtForward) {
  const auto id = fresh_id("stopped");
  Probe first({"--id", id, "--stop-reading-ms", "100000", "--exit-after-ms", "120000"});
  ASSERT_TRUE(first.says("first\n")) << first.out() << first.err();

  Probe second({"--id", id, "--", "again"});
  const auto code = second.exit_code(90s);
  ASSERT_TRUE(code) << "the second start hung";
  EXPECT_EQ(*code, 0U);
  EXPECT_EQ(second.out(), "forwarded\n");  // no window of its own
  EXPECT_EQ(second.err(), kGaveUp + "\n");
  std::printf("second start gave up after %.2f s\n", second.seconds());
  EXPECT_GE(second.seconds(), 9.5);  // it did wait for the time-out
  EXPECT_EQ(first.out(), "first\n");
  // Its main window is still minimized: nothing brought it forward.
  HWND main_window = ::FindWindowW(L"mirtel-probe-main", nullptr);
  ASSERT_NE(main_window, nullptr);
  EXPECT_TRUE(::IsIconic(main_window));
}

TEST(SingleInstance, WithoutTheFirstInstancesWindowTheStartIsNormal) {
  // A process holds the mutex but never made its window (hung while starting).
  const auto id = fresh_id("nowindow");
  Probe holder({"--id", id, "--hold-mutex-ms", "120000"});
  ASSERT_TRUE(holder.says("holding\n"));

  Probe start({"--id", id, "--exit-after-ms", "500"});
  const auto code = start.exit_code(60s);
  ASSERT_TRUE(code) << "the start hung";
  EXPECT_EQ(*code, 0U);
  EXPECT_EQ(start.out(), "normal\n");
  EXPECT_EQ(start.err(), "");
}

TEST(SingleInstance, TheWindowTakesOnlyTaggedMessages) {
  std::vector<SecondStart> received;
  const auto startup = claim_single_instance(
      fresh_id("tags"), {}, 10s, [&](const SecondStart& start) { received.push_back(start); });
  ASSERT_TRUE(startup.server);
  ASSERT_EQ(startup.diagnostic, "");
  HWND window = startup.server->window();
  ASSERT_NE(window, nullptr);

  const std::string message = encode({.working_directory = "C:\\dati", .arguments = {"a", "b"}});
  const auto send = [&](ULONG_PTR tag, DWORD size) {
    COPYDATASTRUCT data{tag, size, const_cast<char*>(message.data())};
    return ::SendMessageW(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
  };
  EXPECT_EQ(send(7, static_cast<DWORD>(message.size())), FALSE);
  EXPECT_TRUE(received.empty());
  EXPECT_EQ(send(kSecondStartTag, static_cast<DWORD>(message.size())), TRUE);
  EXPECT_EQ(send(kSecondStartTag, 0), TRUE);
  ASSERT_EQ(received.size(), 2U);
  EXPECT_EQ(received[0], (SecondStart{.working_directory = "C:\\dati", .arguments = {"a", "b"}}));
  EXPECT_EQ(received[1], SecondStart{});
}

}  // namespace
}  // namespace mirtel::shell::windows_host
