/*
 * Provides test helpers: a uniquely named owner-only folder under the system temporary folder,
 * removed with its contents on destruction, whole-file text reading and writing, and permission
 * bits off Windows.
 */
#include "temp_folder.hpp"

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <system_error>

namespace mirtel::shell::testing {

namespace fs = std::filesystem;

TempFolder::TempFolder() {
  std::random_device random;
  // At most 100 random names are tried before construction throws.
  for (int attempt = 0; attempt < 100; ++attempt) {
    auto candidate = fs::temp_directory_path() / ("mirtel-shell-test-" + std::to_string(random()));
    // create_directory is false when the name is taken.
    if (fs::create_directory(candidate)) {
      fs::permissions(candidate, fs::perms::owner_all);
      path_ = std::move(candidate);
      return;
    }
  }
  throw std::runtime_error("no fresh temporary folder");
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // Tests may leave folders without write permission behind.
  for (const auto& entry : fs::recursive_directory_iterator(path_, ignored)) {
    // Links are skipped so that only folders inside the tree get widened, never a link's target.
    if (entry.is_directory(ignored) && !entry.is_symlink(ignored)) {
      fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
  }
  // Errors are collected and ignored throughout, so the destructor never throws.
  fs::remove_all(path_, ignored);
}

std::string read_text(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void write_text(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
}

#ifndef _WIN32
unsigned mode_of(const fs::path& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return 0;
  // Keeps the permission, setuid, setgid and sticky bits. The result is 0 when lstat fails, and
  // lstat describes a link itself, not its target.
  return info.st_mode & 07777;
}
#endif

}  // namespace mirtel::shell::testing
