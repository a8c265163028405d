#pragma once

#include <windows.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "core/second_start.hpp"

namespace mirtel::shell::windows_host {

// The data tag of the copy-data message that carries a forwarded start.
inline constexpr ULONG_PTR kSecondStartTag = 1543;

// A kernel handle closed on destruction.
class UniqueHandle {
 public:
  UniqueHandle() = default;
  explicit UniqueHandle(HANDLE handle) : handle_(handle) {}
  UniqueHandle(UniqueHandle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept;
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  ~UniqueHandle();

  [[nodiscard]] HANDLE get() const { return handle_; }

 private:
  HANDLE handle_ = nullptr;
};

// The first instance's hold on the program: the named mutex, kept for the
// lifetime of the process, and the hidden message window that later starts
// forward to. The window lives on the thread that claimed the instance; its
// callback runs there, from that thread's message loop.
class InstanceServer {
 public:
  using OnSecondStart = std::function<void(const SecondStart&)>;

  InstanceServer(const InstanceServer&) = delete;
  InstanceServer& operator=(const InstanceServer&) = delete;
  ~InstanceServer();

  // Null when the window could not be made (the instance then cannot be reached).
  [[nodiscard]] HWND window() const { return window_; }

 private:
  friend struct Startup claim_single_instance(std::string_view, const SecondStart&,
                                              std::chrono::milliseconds, OnSecondStart);
  InstanceServer(UniqueHandle mutex, std::wstring class_name, OnSecondStart on_second_start);
  static LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

  UniqueHandle mutex_;
  std::wstring class_name_;
  OnSecondStart on_second_start_;
  HWND window_ = nullptr;
};

// The outcome of starting: this process is the first instance (it holds the
// server), or it forwarded its start (or tried to) and must exit with status
// 0, or it runs on its own because the running instance's window was not found.
struct Startup {
  std::unique_ptr<InstanceServer> server;
  bool forwarded = false;
  // A line for the diagnostic log, empty when all went well.
  std::string diagnostic;
};

// Mutex name: the identifier followed by "-sim"; the message window's class
// and name: the identifier followed by "-sic" and "-siw". A forwarded start
// waits at most `timeout` for the running instance to take the message.
Startup claim_single_instance(std::string_view identifier, const SecondStart& start,
                              std::chrono::milliseconds timeout,
                              InstanceServer::OnSecondStart on_second_start);

// What the running instance does with its main window on a second start:
// unminimize, show and focus it, ignoring the result of each request.
void restore_and_focus(HWND window);

// The diagnostic log: the debugger's output and, when the process has one,
// standard error. A GUI program has no console, so nothing reaches the user.
void log_diagnostic(std::string_view line);

}  // namespace mirtel::shell::windows_host
