/*
 * POSIX version of the private file operations. Folders are made with mode 0700 and files with
 * 0600. Files are opened with O_NOFOLLOW, so a symbolic link at the final name is refused.
 * Descriptor closes each opened descriptor on every return path. write_private_file writes, calls
 * fsync and closes, reporting any close error, and rename gives the one-step replace.
 * read_file_if_present checks the type and size of the open descriptor before it reads.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <utility>

#include "core/private_files.hpp"

namespace mirtel::shell {

namespace {

constexpr mode_t kPrivateDir = 0700;
constexpr mode_t kPrivateFile = 0600;

// Must be called right after the failing call, before anything else can change errno.
std::error_code last_error() { return {errno, std::system_category()}; }

// Closes a descriptor once.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  [[nodiscard]] int get() const { return fd_; }
  // Closes now and reports the error close() found (delayed write errors).
  std::error_code close() {
    // fd_ is set to -1 first, so the destructor does not close the descriptor again.
    const int rc = ::close(std::exchange(fd_, -1));
    return rc == 0 ? std::error_code{} : last_error();
  }

 private:
  int fd_;
};

}  // namespace

std::error_code make_private_dirs(const std::filesystem::path& dir) {
  std::filesystem::path partial;
  for (const auto& part : dir) {
    partial /= part;
    // Each prefix is created in turn. A prefix that exists fails with EEXIST and is accepted below
    // if it is a directory, keeping its own mode; only the missing tail is created owner-only.
    if (::mkdir(partial.c_str(), kPrivateDir) == 0) continue;
    const auto error = last_error();
    struct stat info {};
    if (::stat(partial.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) continue;
    // Something that exists but is not a directory is reported as ENOTDIR instead of EEXIST. Any
    // other mkdir error is returned as it is.
    return error.value() == EEXIST ? std::error_code{ENOTDIR, std::system_category()} : error;
  }
  return {};
}

std::error_code write_private_file(const std::filesystem::path& file, std::string_view bytes) {
  // O_NOFOLLOW makes open fail when the final name is a symbolic link, so bytes are never written
  // through one.
  Descriptor fd(
      ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, kPrivateFile));
  if (fd.get() < 0) return last_error();
  // An older file keeps its mode on O_CREAT; make it owner-only before writing.
  if (::fchmod(fd.get(), kPrivateFile) != 0) return last_error();
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd.get(), bytes.data(), bytes.size());
    if (written < 0) {
      // A write cut short by a signal is retried. A short write loops with the bytes that are
      // left.
      if (errno == EINTR) continue;
      return last_error();
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  // fsync before close puts the bytes on disk before the caller renames the file over the old one.
  if (::fsync(fd.get()) != 0) return last_error();
  return fd.close();
}

std::error_code replace_file(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) return last_error();
  return {};
}

std::error_code remove_file_if_present(const std::filesystem::path& file) {
  // errno is read only after unlink failed. ENOENT or ENOTDIR then means the file is absent.
  if (::unlink(file.c_str()) == 0 || errno == ENOENT || errno == ENOTDIR) return {};
  return last_error();
}

FileContent read_file_if_present(const std::filesystem::path& file, std::size_t limit) {
  // O_NONBLOCK: opening a pipe must not wait for a writer.
  Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
  if (fd.get() < 0) {
    // A missing file or a missing parent folder means no content and no error.
    if (errno == ENOENT || errno == ENOTDIR) return {};
    return {.bytes = std::nullopt, .error = last_error()};
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) return {.bytes = std::nullopt, .error = last_error()};
  if (S_ISDIR(info.st_mode)) {
    return {.bytes = std::nullopt, .error = {EISDIR, std::system_category()}};
  }
  // Devices, pipes and sockets get not_regular, and nothing is read from them.
  if (!S_ISREG(info.st_mode)) return {.bytes = std::nullopt, .error = {}, .not_regular = true};
  const std::error_code too_large{EFBIG, std::system_category()};
  // st_size is checked first so an oversized file is refused without reading. With a limit of
  // 65536, a 70000-byte file gets EFBIG.
  if (static_cast<std::uintmax_t>(info.st_size) > limit) {
    return {.bytes = std::nullopt, .error = too_large};
  }
  std::string content;
  std::array<char, 4096> buffer{};
  for (;;) {
    const ssize_t got = ::read(fd.get(), buffer.data(), buffer.size());
    if (got < 0) {
      if (errno == EINTR) continue;
      return {.bytes = std::nullopt, .error = last_error()};
    }
    if (got == 0) break;
    content.append(buffer.data(), static_cast<std::size_t>(got));
    // The file may grow while it is read.
    if (content.size() > limit) return {.bytes = std::nullopt, .error = too_large};
  }
  return {.bytes = std::move(content), .error = {}};
}

std::string os_error_text(const std::error_code& error) {
  // The text is the system category's message for the code, followed by the raw number.
  return error.message() + " (os error " + std::to_string(error.value()) + ")";
}

}  // namespace mirtel::shell
