#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "device_token_store_fixture.hpp"

// What the token file looks like to POSIX: modes, links, pipes, errno texts.
namespace mirtel::shell {
namespace {

namespace fs = std::filesystem;
using testing::DeviceTokenStoreTest;
using testing::mode_of;
using testing::read_text;
using testing::write_text;

TEST_F(DeviceTokenStoreTest, SaveCreatesOwnerOnlyFolderAndFileWithCompactJson) {
  const auto old_mask = ::umask(0);  // permissions must not depend on the umask
  const auto error = store.save("tok-è✓\"\\");
  ::umask(old_mask);
  ASSERT_EQ(error, std::nullopt) << error->message;
  EXPECT_EQ(read_text(file), R"({"device_token":"tok-è✓\"\\"})");
  EXPECT_EQ(mode_of(file), 0600U);
  EXPECT_EQ(mode_of(folder), 0700U);
  EXPECT_EQ(mode_of(folder.parent_path()), 0700U);  // missing parents too
  EXPECT_FALSE(fs::exists(temp_file));
  EXPECT_EQ(store.load().value(), "tok-è✓\"\\");
}

TEST_F(DeviceTokenStoreTest, LeftoverTemporaryFileIsMadeOwnerOnlyBeforeWriting) {
  fs::create_directories(folder);
  write_text(temp_file, "old");
  fs::permissions(temp_file, fs::perms(0644));
  ASSERT_EQ(store.save("token"), std::nullopt);
  EXPECT_EQ(mode_of(file), 0600U);
}

TEST_F(DeviceTokenStoreTest, FileSystemFailuresCarryPrefixAndOsError) {
  // auth.json is a folder: it cannot be read, removed or replaced.
  fs::create_directories(file);
  EXPECT_EQ(load_error(), "read auth file: Is a directory (os error 21)");
  EXPECT_EQ(save_error(std::nullopt), "remove auth file: Is a directory (os error 21)");
  EXPECT_EQ(save_error("token"), "replace auth file: Is a directory (os error 21)");
  EXPECT_FALSE(fs::exists(temp_file));  // a failed replace leaves no temporary file
  fs::remove(file);

  // The temporary file's place is taken by a folder, then by a link.
  fs::create_directories(temp_file);
  EXPECT_EQ(save_error("token"), "write auth file: Is a directory (os error 21)");
  fs::remove(temp_file);
  fs::create_symlink(temp.path() / "elsewhere", temp_file);
  EXPECT_EQ(save_error("token"),
            "write auth file: Too many levels of symbolic links (os error 40)");
  EXPECT_FALSE(fs::exists(temp.path() / "elsewhere"));
  EXPECT_FALSE(fs::exists(file));
}

TEST_F(DeviceTokenStoreTest, OnlyASmallRegularFileIsRead) {
  fs::create_directories(folder);
  write_text(temp.path() / "real.json", R"({"device_token":"behind a link"})");

  // A link is not followed, not even to a good token file, and never to a
  // device that would never end (the window would hang reading it).
  fs::create_symlink(temp.path() / "real.json", file);
  EXPECT_EQ(load_error(), "read auth file: Too many levels of symbolic links (os error 40)");
  fs::remove(file);
  fs::create_symlink("/dev/urandom", file);
  EXPECT_EQ(load_error(), "read auth file: Too many levels of symbolic links (os error 40)");
  fs::remove(file);

  // A pipe with no writer is refused at once instead of blocking.
  ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
  EXPECT_EQ(load_error(), "read auth file: not a regular file");
  fs::remove(file);

  // 64 KB is the most a token file may hold.
  const std::string head = R"({"device_token":")";
  const std::string tail = R"("})";
  std::string token(64 * 1024 - head.size() - tail.size(), 'a');
  put(head + token + tail);
  EXPECT_EQ(store.load().value(), token);
  put(head + token + "a" + tail);
  EXPECT_EQ(load_error(), "read auth file: File too large (os error 27)");

  // Saving replaces a link with a file and leaves the link's target alone.
  fs::remove(file);
  fs::create_symlink(temp.path() / "real.json", file);
  EXPECT_EQ(save_error("new"), "(no error)");
  EXPECT_FALSE(fs::is_symlink(file));
  EXPECT_EQ(read_text(temp.path() / "real.json"), R"({"device_token":"behind a link"})");
  EXPECT_EQ(store.load().value(), "new");
}

TEST_F(DeviceTokenStoreTest, FolderThatCannotBeCreated) {
  fs::create_directories(temp.path());
  write_text(temp.path() / "config", "a file where a folder belongs");
  EXPECT_EQ(save_error("token"), "create auth dir: Not a directory (os error 20)");
  // Loading and clearing find nothing there.
  EXPECT_EQ(store.load().value(), std::nullopt);
  EXPECT_EQ(store.save(std::nullopt), std::nullopt);
}

}  // namespace
}  // namespace mirtel::shell
