/*
 * The first process to create the named mutex becomes the server: it registers a window class and
 * creates a hidden message window. Later starts find that window by class and name, encode their
 * start and send it as a WM_COPYDATA message with a timeout. The window procedure checks the
 * message, decodes it and hands it to the server's callback. The server is reached from the static
 * procedure through the window's user data, set while the window is created. Destroying the server
 * destroys the window, unregisters the class and releases the mutex.
 */
#include "windows/single_instance.hpp"

#include <string>
#include <vector>

#include "windows/wide_text.hpp"

namespace mirtel::shell::windows_host {

namespace {

// The most a forwarded start may carry; anything larger is not one.
constexpr DWORD kMessageLimit = 1 << 20;

HINSTANCE this_module() { return ::GetModuleHandleW(nullptr); }

}  // namespace

// The self-check keeps an object from closing the handle it is about to keep; any other held
// handle is closed before the new one is taken.
UniqueHandle& UniqueHandle::operator=(UniqueHandle&& other) noexcept {
  if (this != &other) {
    if (handle_ != nullptr) ::CloseHandle(handle_);
    handle_ = std::exchange(other.handle_, nullptr);
  }
  return *this;
}

UniqueHandle::~UniqueHandle() {
  if (handle_ != nullptr) ::CloseHandle(handle_);
}

InstanceServer::InstanceServer(UniqueHandle mutex, std::wstring class_name,
                               OnSecondStart on_second_start)
    : mutex_(std::move(mutex)),
      class_name_(std::move(class_name)),
      on_second_start_(std::move(on_second_start)) {}

// The window goes before its class, because a class cannot be unregistered while windows of it
// exist. The mutex is released here, and its handle is closed afterwards by the member's own
// destructor.
InstanceServer::~InstanceServer() {
  if (window_ != nullptr) ::DestroyWindow(window_);
  ::UnregisterClassW(class_name_.c_str(), this_module());
  if (mutex_.get() != nullptr) ::ReleaseMutex(mutex_.get());
}

LRESULT CALLBACK InstanceServer::window_procedure(HWND window, UINT message, WPARAM wparam,
                                                  LPARAM lparam) {
  // Window messages carry pointers in their integer parameters.
  // NOLINTBEGIN(performance-no-int-to-ptr)
  if (message == WM_NCCREATE) {
    // WM_NCCREATE arrives inside CreateWindowExW, before it returns, with lpCreateParams set to
    // the server pointer passed there. Storing it lets later messages find the server. The message
    // then falls through to DefWindowProcW, whose answer lets creation continue.
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lparam);
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  } else if (message == WM_COPYDATA) {
    auto* server = reinterpret_cast<InstanceServer*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lparam);
    // NOLINTEND(performance-no-int-to-ptr)
    if (server == nullptr || data == nullptr || data->dwData != kSecondStartTag ||
        data->cbData > kMessageLimit || (data->cbData > 0 && data->lpData == nullptr)) {
      // A foreign tag, a payload over 1 << 20 (1048576) bytes, or a nonzero length with no data is
      // rejected. FALSE reaches the sender as its answer, which it reports as a failed forward.
      return FALSE;
    }
    // The payload is only valid during this call: decode it before anything else.
    const auto start =
        decode_second_start(std::string_view(static_cast<const char*>(data->lpData), data->cbData));
    if (server->on_second_start_) server->on_second_start_(start);
    return TRUE;
  }
  return ::DefWindowProcW(window, message, wparam, lparam);
}

Startup claim_single_instance(std::string_view identifier, const SecondStart& start,
                              std::chrono::milliseconds timeout,
                              InstanceServer::OnSecondStart on_second_start) {
  const std::wstring id = to_wide(identifier);
  const std::wstring class_name = id + L"-sic";
  const std::wstring window_name = id + L"-siw";

  // The mutex is created already owned. GetLastError is read at once, because a handle is still
  // returned when the name exists, with ERROR_ALREADY_EXISTS as the only sign.
  UniqueHandle mutex(::CreateMutexW(nullptr, TRUE, (id + L"-sim").c_str()));
  const DWORD created = ::GetLastError();
  if (mutex.get() != nullptr && created != ERROR_ALREADY_EXISTS) {
    std::unique_ptr<InstanceServer> server(
        new InstanceServer(std::move(mutex), class_name, std::move(on_second_start)));
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof(window_class);
    window_class.lpfnWndProc = &InstanceServer::window_procedure;
    window_class.hInstance = this_module();
    window_class.lpszClassName = class_name.c_str();
    Startup startup;
    // Even when the class or window fails, the server is returned and keeps the mutex. A later
    // start then finds the mutex but no window, and runs on its own.
    if (::RegisterClassExW(&window_class) == 0) {
      startup.diagnostic = "single_instance could not register its window class (error " +
                           std::to_string(::GetLastError()) + ")";
    } else {
      // Never shown: a non-activating, click-through, layered tool window
      // that later starts can find by class and name.
      server->window_ =
          ::CreateWindowExW(WS_EX_NOACTIVATE | WS_EX_TRANSPARENT | WS_EX_LAYERED | WS_EX_TOOLWINDOW,
                            class_name.c_str(), window_name.c_str(), WS_POPUP, 0, 0, 0, 0, nullptr,
                            nullptr, this_module(), server.get());
      if (server->window_ == nullptr) {
        startup.diagnostic = "single_instance could not create its window (error " +
                             std::to_string(::GetLastError()) + ")";
      }
    }
    startup.server = std::move(server);
    return startup;
  }
  // The mutex exists (or could not be made): another instance may run. This
  // process does not keep the mutex, so it never stands in for the first one.
  mutex = UniqueHandle();

  HWND running = ::FindWindowW(class_name.c_str(), window_name.c_str());
  // No window: the first instance could not make one or is gone, so the empty Startup (no server,
  // not forwarded) makes this process run on its own.
  if (running == nullptr) return {};

  DWORD process = 0;
  // The receiver may take the foreground only with this permission, which restore_and_focus needs
  // when it is called there.
  if (::GetWindowThreadProcessId(running, &process) != 0 && process != 0) {
    ::AllowSetForegroundWindow(process);
  }
  const std::string message = encode(start);
  COPYDATASTRUCT data{};
  data.dwData = kSecondStartTag;
  data.cbData = static_cast<DWORD>(message.size());
  data.lpData = const_cast<char*>(message.data());
  DWORD_PTR answer = 0;
  Startup startup{.server = nullptr, .forwarded = true, .diagnostic = {}};
  ::SetLastError(ERROR_SUCCESS);
  const LRESULT sent =
      ::SendMessageTimeoutW(running, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_BLOCK,
                            static_cast<UINT>(timeout.count()), &answer);
  // forwarded stays true even on failure, so the caller still exits instead of starting a second
  // instance.
  if (sent == 0 || answer == FALSE) {
    DWORD code = ::GetLastError();
    // A window that takes the message and turns it down sets no error.
    if (sent != 0 && code == ERROR_SUCCESS) code = ERROR_INVALID_DATA;
    startup.diagnostic =
        "single_instance failed to forward arguments to the running instance within " +
        std::to_string(timeout.count()) + "ms (error " + std::to_string(code) + ")";
  }
  return startup;
}

void restore_and_focus(HWND window) {
  if (window == nullptr) return;
  // SW_RESTORE only when minimized, since on a maximized window it would return the window to its
  // normal size.
  if (::IsIconic(window)) ::ShowWindow(window, SW_RESTORE);
  ::ShowWindow(window, SW_SHOW);
  ::SetForegroundWindow(window);
  ::SetFocus(window);
}

void log_diagnostic(std::string_view line) {
  const std::wstring wide = to_wide(std::string(line) + "\n");
  ::OutputDebugStringW(wide.c_str());
  // Only the debugger's copy is wide. Standard error gets the UTF-8 bytes as they are, and only
  // when a valid handle exists.
  HANDLE error = ::GetStdHandle(STD_ERROR_HANDLE);
  if (error != nullptr && error != INVALID_HANDLE_VALUE) {
    const std::string text = std::string(line) + "\n";
    DWORD written = 0;
    ::WriteFile(error, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  }
}

}  // namespace mirtel::shell::windows_host
