#include "linux/user_folders.hpp"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>

#include "core/app_identity.hpp"
#include "core/private_files.hpp"

namespace mirtel::shell::linux_host {

namespace {

namespace fs = std::filesystem;

std::optional<fs::path> absolute_from_environment(const char* name) {
  const char* value =
      std::getenv(name);  // NOLINT(concurrency-mt-unsafe): read before any thread starts
  if (value == nullptr || *value == '\0' || value[0] != '/') return std::nullopt;
  return fs::path(value);
}

Result<fs::path> home_folder() {
  if (auto home = absolute_from_environment("HOME")) return *home;
  // The account's home when HOME is unset, as a login would set it.
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::string buffer(size > 0 ? static_cast<std::size_t>(size) : 16384, '\0');
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
      found != nullptr && found->pw_dir != nullptr && found->pw_dir[0] == '/') {
    return fs::path(found->pw_dir);
  }
  return Error{"no home folder: HOME is not set and the account has none"};
}

Result<fs::path> base_folder(const char* variable, const char* under_home) {
  if (auto base = absolute_from_environment(variable)) return *base / kAppIdentifier;
  auto home = home_folder();
  if (!home.ok()) return home.error();
  return home.value() / under_home / kAppIdentifier;
}

// A folder only this user can enter: its own, not a link, mode 0700.
bool is_private_folder(const fs::path& folder) {
  struct stat info {};
  return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
         info.st_uid == ::getuid() && (info.st_mode & 0777) == 0700;
}

}  // namespace

Result<fs::path> config_folder() { return base_folder("XDG_CONFIG_HOME", ".config"); }
Result<fs::path> data_folder() { return base_folder("XDG_DATA_HOME", ".local/share"); }
Result<fs::path> cache_folder() { return base_folder("XDG_CACHE_HOME", ".cache"); }

Result<fs::path> instance_folder() {
  // A runtime folder shared with others (a wrong setting, a shared session)
  // would let another user hold the lock and keep the program from starting.
  if (auto runtime = absolute_from_environment("XDG_RUNTIME_DIR");
      runtime && is_private_folder(*runtime)) {
    return *runtime;
  }
  const auto temp = absolute_from_environment("TMPDIR").value_or("/tmp");
  const auto uid = ::getuid();
  const auto folder = temp / (std::string(kAppIdentifier) + "-" + std::to_string(uid));
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    return Error{"cannot create " + folder.string() + ": " +
                 os_error_text({errno, std::system_category()})};
  }
  struct stat info {};
  if (::lstat(folder.c_str(), &info) != 0) {
    return Error{"cannot inspect " + folder.string() + ": " +
                 os_error_text({errno, std::system_category()})};
  }
  if (!is_private_folder(folder)) {
    return Error{folder.string() + " is not a private folder of this user"};
  }
  return folder;
}

}  // namespace mirtel::shell::linux_host
