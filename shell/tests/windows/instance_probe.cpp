// Plays the program's start for the single-instance tests: claims the
// instance like the program does and tells on standard output what became of
// it ("first", "normal" or "forwarded"); a first instance keeps a minimized
// main window and reports each forwarded start with the window's state after
// restoring it. Diagnostics go to the diagnostic log (standard error here).
//
//   mirtel-instance-probe [--id ID] [--stop-reading-ms N] [--exit-after-ms N]
//                         [--hold-mutex-ms N] [-- ARGS...]
//
// --stop-reading-ms: after claiming, stop handling window messages for N ms
// (a hung first instance). --hold-mutex-ms: only create the mutex and hold it
// for N ms, without any window (a process that hung while starting).

// clang-format off
#include <windows.h>  // before the other system headers
#include <shellapi.h>
// clang-format on

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "core/app_identity.hpp"
#include "windows/single_instance.hpp"
#include "windows/wide_text.hpp"

namespace {

using namespace mirtel::shell;
using namespace mirtel::shell::windows_host;

// One line on standard output, unbuffered and without newline translation.
void say(const std::string& line) {
  const std::string text = line + "\n";
  DWORD written = 0;
  ::WriteFile(::GetStdHandle(STD_OUTPUT_HANDLE), text.data(), static_cast<DWORD>(text.size()),
              &written, nullptr);
}

struct Options {
  std::string id{kAppIdentifier};
  DWORD stop_reading_ms = 0;
  UINT exit_after_ms = 60000;
  DWORD hold_mutex_ms = 0;
  std::vector<std::string> arguments;
};

Options parse(const std::vector<std::string>& args) {
  Options options;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    const auto next = [&] { return i + 1 < args.size() ? args[++i] : std::string("0"); };
    if (arg == "--") {
      options.arguments.assign(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
      break;
    }
    if (arg == "--id") options.id = next();
    if (arg == "--stop-reading-ms") options.stop_reading_ms = std::stoul(next());
    if (arg == "--exit-after-ms") options.exit_after_ms = std::stoul(next());
    if (arg == "--hold-mutex-ms") options.hold_mutex_ms = std::stoul(next());
  }
  return options;
}

std::vector<std::string> command_line() {
  int count = 0;
  LPWSTR* raw = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  std::vector<std::string> args;
  args.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) args.push_back(to_utf8(raw[i]));
  ::LocalFree(raw);
  return args;
}

std::string working_directory() {
  std::wstring buffer(MAX_PATH, L'\0');
  buffer.resize(::GetCurrentDirectoryW(static_cast<DWORD>(buffer.size()), buffer.data()));
  return to_utf8(buffer);
}

// The stand-in for the program's main window, minimized.
HWND make_main_window() {
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof(window_class);
  window_class.lpfnWndProc = ::DefWindowProcW;
  window_class.hInstance = ::GetModuleHandleW(nullptr);
  window_class.lpszClassName = L"mirtel-probe-main";
  ::RegisterClassExW(&window_class);
  HWND window = ::CreateWindowExW(0, window_class.lpszClassName, L"Mirtel Work",
                                  WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 400, 300,
                                  nullptr, nullptr, window_class.hInstance, nullptr);
  ::ShowWindow(window, SW_SHOWMINIMIZED);
  return window;
}

int run_message_loop(UINT exit_after_ms) {
  ::SetTimer(nullptr, 0, exit_after_ms, nullptr);
  MSG message;
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (message.message == WM_TIMER && message.hwnd == nullptr) break;
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
  return 0;
}

}  // namespace

int main() {
  const Options options = parse(command_line());

  if (options.hold_mutex_ms > 0) {
    const UniqueHandle mutex(::CreateMutexW(nullptr, TRUE, to_wide(options.id + "-sim").c_str()));
    say("holding");
    ::Sleep(options.hold_mutex_ms);
    return 0;
  }

  HWND main_window = nullptr;
  auto startup = claim_single_instance(
      options.id, {.working_directory = working_directory(), .arguments = options.arguments},
      std::chrono::milliseconds(10000), [&main_window](const SecondStart& start) {
        restore_and_focus(main_window);
        std::string line = "received " + start.working_directory;
        for (const auto& argument : start.arguments) line += "|" + argument;
        line += " minimized=" + std::to_string(::IsIconic(main_window) ? 1 : 0);
        line += " visible=" + std::to_string(::IsWindowVisible(main_window) ? 1 : 0);
        say(line);
      });
  if (!startup.diagnostic.empty()) log_diagnostic(startup.diagnostic);
  if (startup.forwarded) {
    say("forwarded");
    return 0;
  }
  main_window = make_main_window();
  say(startup.server ? "first" : "normal");
  if (options.stop_reading_ms > 0) ::Sleep(options.stop_reading_ms);
  return run_message_loop(options.exit_after_ms);
}
