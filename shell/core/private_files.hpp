#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace mirtel::shell {

// File operations for data only the user may see: folders are created
// owner-only, files are owner-only before any byte is written.

// Creates `dir` and every missing parent, each owner-only.
[[nodiscard]] std::error_code make_private_dirs(const std::filesystem::path& dir);

// Creates or truncates `file` as owner-only, writes all of `bytes` and flushes
// them to disk.
[[nodiscard]] std::error_code write_private_file(const std::filesystem::path& file,
                                                 std::string_view bytes);

// Moves `from` over `to` in one step.
[[nodiscard]] std::error_code replace_file(const std::filesystem::path& from,
                                           const std::filesystem::path& to);

// Deletes `file`; a missing file is not an error.
[[nodiscard]] std::error_code remove_file_if_present(const std::filesystem::path& file);

// The whole content of `file`, or nullopt when it does not exist. Only a
// regular file of at most `limit` bytes is read, never through a symbolic
// link: a link fails with ELOOP, a folder with EISDIR, a larger file with
// EFBIG and any other kind of file (a device, a pipe) with `not_regular`.
struct FileContent {
  std::optional<std::string> bytes;
  std::error_code error;
  bool not_regular = false;
};
[[nodiscard]] FileContent read_file_if_present(const std::filesystem::path& file,
                                               std::size_t limit);

// The system's description of an error followed by " (os error N)".
[[nodiscard]] std::string os_error_text(const std::error_code& error);

}  // namespace mirtel::shell
