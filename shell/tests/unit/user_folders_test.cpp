/*
 * Tests how the config, data, cache and instance folders are chosen from HOME, the XDG variables
 * and TMPDIR. An Environment helper sets variables for one test and puts the old values back when
 * it goes away.
 */
#include "linux/user_folders.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "temp_folder.hpp"

namespace mirtel::shell::linux_host {
namespace {

namespace fs = std::filesystem;

// Sets environment variables for one test and restores them afterwards.
class Environment {
 public:
  Environment& set(const char* name, const std::optional<std::string>& value) {
    // Only the first set of a name records what to restore, so setting a name twice still restores
    // its value from before the test.
    if (!saved_.contains(name)) {
      const char* old = std::getenv(name);
      // A variable that was missing is saved as nullopt, so it is unset again rather than set to
      // an empty string.
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value) {
      ::setenv(name, value->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
    return *this;
  }
  ~Environment() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
      } else {
        ::unsetenv(name.c_str());
      }
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

TEST(UserFolders, FollowTheXdgVariablesElseTheHomeFolder) {
  Environment env;
  env.set("HOME", "/home/anna")
      .set("XDG_CONFIG_HOME", "/cfg")
      .set("XDG_DATA_HOME", "/data")
      .set("XDG_CACHE_HOME", "/cache");
  EXPECT_EQ(config_folder().value(), "/cfg/work.mirtel.work");
  EXPECT_EQ(data_folder().value(), "/data/work.mirtel.work");
  EXPECT_EQ(cache_folder().value(), "/cache/work.mirtel.work");

  // Unset, empty or relative values are ignored, as the XDG rules say.
  env.set("XDG_CONFIG_HOME", std::nullopt).set("XDG_DATA_HOME", "").set("XDG_CACHE_HOME", "rel");
  // Each folder falls back to its default under HOME: .config, .local/share and .cache.
  EXPECT_EQ(config_folder().value(), "/home/anna/.config/work.mirtel.work");
  EXPECT_EQ(data_folder().value(), "/home/anna/.local/share/work.mirtel.work");
  EXPECT_EQ(cache_folder().value(), "/home/anna/.cache/work.mirtel.work");
}

TEST(UserFolders, WithoutHomeUseTheAccountsHome) {
  Environment env;
  // With HOME unset the folder must still be absolute, so it comes from outside the environment.
  env.set("HOME", std::nullopt).set("XDG_CONFIG_HOME", std::nullopt);
  const auto folder = config_folder();
  ASSERT_TRUE(folder.ok()) << folder.error().message;
  EXPECT_TRUE(folder.value().is_absolute());
  EXPECT_EQ(folder.value().filename(), "work.mirtel.work");
}

TEST(InstanceFolder, IsTheRuntimeFolderElseAPrivateFolderOfTheUser) {
  testing::TempFolder temp;
  Environment env;
  const auto runtime = temp.path() / "run";
  fs::create_directory(runtime);
  // The runtime folder is made owner-only first, because only such a folder is accepted.
  fs::permissions(runtime, fs::perms(0700));
  env.set("XDG_RUNTIME_DIR", runtime.string()).set("TMPDIR", temp.path().string());
  EXPECT_EQ(instance_folder().value(), runtime);

  // A runtime folder others may enter, or that is not the user's own, is
  // passed over for the private folder: another user could hold the lock.
  const auto expected = temp.path() / ("work.mirtel.work-" + std::to_string(::getuid()));
  fs::permissions(runtime, fs::perms(0755));
  EXPECT_EQ(instance_folder().value(), expected);
  fs::permissions(runtime, fs::perms(0700));
  if (::getuid() == 0) {
    ASSERT_EQ(::chown(runtime.c_str(), 65534, 65534), 0);
    EXPECT_EQ(instance_folder().value(), expected);
  }
  fs::remove(runtime);
  // A symlink as the runtime folder is passed over, even one that points at the fallback folder.
  fs::create_symlink(expected, runtime);
  EXPECT_EQ(instance_folder().value(), expected);
  fs::remove(runtime);
  fs::remove(expected);

  env.set("XDG_RUNTIME_DIR", std::nullopt);
  // Without XDG_RUNTIME_DIR, the fallback is created with owner-only permissions.
  EXPECT_EQ(instance_folder().value(), expected);
  EXPECT_EQ(testing::mode_of(expected), 0700U);
  EXPECT_EQ(instance_folder().value(), expected);  // reused once it exists

  // A folder others may enter is not used.
  fs::permissions(expected, fs::perms(0755));
  EXPECT_FALSE(instance_folder().ok());
  fs::remove(expected);
  // A symlink in place of the fallback folder is refused rather than followed.
  fs::create_symlink(temp.path(), expected);
  EXPECT_FALSE(instance_folder().ok());
}

}  // namespace
}  // namespace mirtel::shell::linux_host
