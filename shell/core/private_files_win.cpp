// The private files of private_files.hpp on Windows: owner-only through a
// protected DACL that grants the current user full access and nobody else
// anything, written through a new file and moved over the old one.

#include <windows.h>

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/private_files.hpp"

namespace mirtel::shell {

namespace {

std::error_code win_error(DWORD code) { return {static_cast<int>(code), std::system_category()}; }
std::error_code last_error() { return win_error(::GetLastError()); }

bool is_absent(DWORD code) { return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND; }

// Closes a handle once.
class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() {
    if (valid()) ::CloseHandle(handle_);
  }
  [[nodiscard]] bool valid() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
  [[nodiscard]] HANDLE get() const { return handle_; }
  // Closes now and reports whether that failed.
  std::error_code close() {
    return ::CloseHandle(std::exchange(handle_, INVALID_HANDLE_VALUE)) ? std::error_code{}
                                                                       : last_error();
  }

 private:
  HANDLE handle_;
};

// Security attributes whose DACL lets only the current user in. Folders pass
// the entry on to what is created inside them.
class OwnerOnly {
 public:
  explicit OwnerOnly(bool folder) {
    HANDLE raw_token = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &raw_token)) {
      error_ = last_error();
      return;
    }
    const Handle token(raw_token);
    DWORD size = 0;
    ::GetTokenInformation(token.get(), TokenUser, nullptr, 0, &size);
    user_.resize(size);
    if (!::GetTokenInformation(token.get(), TokenUser, user_.data(), size, &size)) {
      error_ = last_error();
      return;
    }
    PSID sid = reinterpret_cast<TOKEN_USER*>(user_.data())->User.Sid;
    acl_.resize(sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) + ::GetLengthSid(sid));
    auto* acl = reinterpret_cast<ACL*>(acl_.data());
    const DWORD inherit = folder ? OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE : 0;
    if (!::InitializeAcl(acl, static_cast<DWORD>(acl_.size()), ACL_REVISION) ||
        !::AddAccessAllowedAceEx(acl, ACL_REVISION, inherit, FILE_ALL_ACCESS, sid) ||
        !::InitializeSecurityDescriptor(&descriptor_, SECURITY_DESCRIPTOR_REVISION) ||
        !::SetSecurityDescriptorOwner(&descriptor_, sid, FALSE) ||
        !::SetSecurityDescriptorDacl(&descriptor_, TRUE, acl, FALSE) ||
        // Protected: no entry of the parent folder is inherited.
        !::SetSecurityDescriptorControl(&descriptor_, SE_DACL_PROTECTED, SE_DACL_PROTECTED)) {
      error_ = last_error();
      return;
    }
    attributes_ = {sizeof(attributes_), &descriptor_, FALSE};
  }
  OwnerOnly(const OwnerOnly&) = delete;
  OwnerOnly& operator=(const OwnerOnly&) = delete;

  [[nodiscard]] const std::error_code& error() const { return error_; }
  [[nodiscard]] SECURITY_ATTRIBUTES* attributes() { return &attributes_; }

 private:
  std::vector<std::uint8_t> user_;
  std::vector<std::uint8_t> acl_;
  SECURITY_DESCRIPTOR descriptor_{};
  SECURITY_ATTRIBUTES attributes_{};
  std::error_code error_;
};

std::string to_utf8(std::wstring_view text) {
  if (text.empty()) return {};
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size,
                        nullptr, nullptr);
  return out;
}

}  // namespace

std::error_code make_private_dirs(const std::filesystem::path& dir) {
  OwnerOnly owner_only(true);
  if (owner_only.error()) return owner_only.error();
  std::filesystem::path partial;
  for (const auto& part : dir) {
    partial /= part;
    if (::CreateDirectoryW(partial.c_str(), owner_only.attributes())) continue;
    const DWORD code = ::GetLastError();
    // Drive names and existing folders (the user's own) are kept as they are.
    const DWORD attributes = ::GetFileAttributesW(partial.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      continue;
    }
    return code == ERROR_ALREADY_EXISTS ? win_error(ERROR_DIRECTORY) : win_error(code);
  }
  return {};
}

std::error_code write_private_file(const std::filesystem::path& file, std::string_view bytes) {
  OwnerOnly owner_only(false);
  if (owner_only.error()) return owner_only.error();
  // An older file (or a link in its place) is removed rather than opened, so
  // the new one gets the owner-only DACL and nothing is written through a link.
  if (!::DeleteFileW(file.c_str()) && !is_absent(::GetLastError())) return last_error();
  Handle handle(::CreateFileW(file.c_str(), GENERIC_WRITE, 0, owner_only.attributes(), CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!handle.valid()) return last_error();
  while (!bytes.empty()) {
    const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1U << 20));
    DWORD written = 0;
    if (!::WriteFile(handle.get(), bytes.data(), chunk, &written, nullptr)) return last_error();
    bytes.remove_prefix(written);
  }
  if (!::FlushFileBuffers(handle.get())) return last_error();
  return handle.close();
}

std::error_code replace_file(const std::filesystem::path& from, const std::filesystem::path& to) {
  // MoveFileExW, not ReplaceFileW: the latter gives the new file the old
  // one's DACL, which could undo the owner-only one.
  if (!::MoveFileExW(from.c_str(), to.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return last_error();
  }
  return {};
}

std::error_code remove_file_if_present(const std::filesystem::path& file) {
  if (::DeleteFileW(file.c_str()) || is_absent(::GetLastError())) return {};
  return last_error();
}

FileContent read_file_if_present(const std::filesystem::path& file, std::size_t limit) {
  const std::error_code reparse_point = win_error(ERROR_CANT_RESOLVE_FILENAME);
  // A reparse point (symbolic link, junction) is never followed. The name is
  // checked first; the opened handle again below, in case it changed.
  const DWORD attributes = ::GetFileAttributesW(file.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES && is_absent(::GetLastError())) return {};
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    return {.bytes = std::nullopt, .error = reparse_point};
  }
  Handle handle(::CreateFileW(file.c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!handle.valid()) {
    if (is_absent(::GetLastError())) return {};
    return {.bytes = std::nullopt, .error = last_error()};
  }
  if (::GetFileType(handle.get()) != FILE_TYPE_DISK) {
    return {.bytes = std::nullopt, .error = {}, .not_regular = true};
  }
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(handle.get(), &info)) {
    return {.bytes = std::nullopt, .error = last_error()};
  }
  if ((info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    return {.bytes = std::nullopt, .error = reparse_point};
  }
  if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return {.bytes = std::nullopt, .error = win_error(ERROR_ACCESS_DENIED)};
  }
  const std::error_code too_large = win_error(ERROR_FILE_TOO_LARGE);
  const auto size = (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
  if (size > limit) return {.bytes = std::nullopt, .error = too_large};
  std::string content;
  std::array<char, 4096> buffer{};
  for (;;) {
    DWORD got = 0;
    if (!::ReadFile(handle.get(), buffer.data(), static_cast<DWORD>(buffer.size()), &got,
                    nullptr)) {
      return {.bytes = std::nullopt, .error = last_error()};
    }
    if (got == 0) break;
    content.append(buffer.data(), got);
    // The file may grow while it is read.
    if (content.size() > limit) return {.bytes = std::nullopt, .error = too_large};
  }
  return {.bytes = std::move(content), .error = {}};
}

std::string os_error_text(const std::error_code& error) {
  std::array<wchar_t, 512> text{};
  const DWORD length = ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, static_cast<DWORD>(error.value()), 0, text.data(),
                                        static_cast<DWORD>(text.size()), nullptr);
  std::wstring_view message(text.data(), length);
  while (!message.empty() &&
         (message.back() == L'\r' || message.back() == L'\n' || message.back() == L' ')) {
    message.remove_suffix(1);
  }
  const std::string description = message.empty() ? "Unknown error" : to_utf8(message);
  return description + " (os error " + std::to_string(error.value()) + ")";
}

}  // namespace mirtel::shell
