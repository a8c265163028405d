#include "core/device_token_store.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "temp_folder.hpp"

namespace mirtel::shell {
namespace {

namespace fs = std::filesystem;
using testing::mode_of;
using testing::read_text;
using testing::TempFolder;
using testing::write_text;

// A store whose folder is <temp>/config/work.mirtel.work, not created yet.
class DeviceTokenStoreTest : public ::testing::Test {
 protected:
  TempFolder temp;
  fs::path folder = temp.path() / "config" / "work.mirtel.work";
  fs::path file = folder / "auth.json";
  fs::path temp_file = folder / "auth.json.tmp";
  DeviceTokenStore store{[this] { return Result<fs::path>(folder); }};

  void put(const std::string& content) {
    fs::create_directories(folder);
    write_text(file, content);
  }
  std::string load_error() {
    const auto result = store.load();
    return result.ok() ? "(no error)" : result.error().message;
  }
  std::string save_error(const std::optional<std::string>& token) {
    const auto error = store.save(token);
    return error ? error->message : "(no error)";
  }
};

TEST_F(DeviceTokenStoreTest, LoadWithoutFolderOrFileIsNoToken) {
  const auto result = store.load();
  ASSERT_TRUE(result.ok()) << result.error().message;
  EXPECT_EQ(result.value(), std::nullopt);
  EXPECT_FALSE(fs::exists(folder));
}

TEST_F(DeviceTokenStoreTest, ClearingWhenNothingIsStoredCreatesNothing) {
  EXPECT_EQ(store.save(std::nullopt), std::nullopt);
  EXPECT_FALSE(fs::exists(temp.path() / "config"));
}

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

TEST_F(DeviceTokenStoreTest, SavingTwiceKeepsTheSecondTokenOnly) {
  ASSERT_EQ(store.save("first"), std::nullopt);
  ASSERT_EQ(store.save("second"), std::nullopt);
  EXPECT_EQ(read_text(file), R"({"device_token":"second"})");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(DeviceTokenStoreTest, ClearingRemovesTheFile) {
  ASSERT_EQ(store.save("token"), std::nullopt);
  EXPECT_EQ(store.save(std::nullopt), std::nullopt);
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(store.load().value(), std::nullopt);
}

TEST_F(DeviceTokenStoreTest, LeftoverTemporaryFileIsMadeOwnerOnlyBeforeWriting) {
  fs::create_directories(folder);
  write_text(temp_file, "old");
  fs::permissions(temp_file, fs::perms(0644));
  ASSERT_EQ(store.save("token"), std::nullopt);
  EXPECT_EQ(mode_of(file), 0600U);
}

TEST_F(DeviceTokenStoreTest, LoadsEveryAcceptedShape) {
  const struct {
    std::string content;
    std::optional<std::string> token;
  } cases[] = {
      {R"({"device_token":"abc"})", "abc"},
      {R"({"device_token":null})", std::nullopt},
      {R"({})", std::nullopt},
      {R"({"other":1,"device_token":"abc","more":[true]})", "abc"},
      {" \n{ \"device_token\" : \"abc\" }\n\t ", "abc"},
      {R"({"device_token":"\u00e8\ud83d\ude00"})", "è😀"},
  };
  for (const auto& c : cases) {
    put(c.content);
    const auto result = store.load();
    ASSERT_TRUE(result.ok()) << c.content << ": " << result.error().message;
    EXPECT_EQ(result.value(), c.token) << c.content;
  }
}

TEST_F(DeviceTokenStoreTest, MalformedFilesAreParseErrors) {
  for (const std::string content : {
           R"({"device_token":"abc"} trailing)",
           R"({"device_token":"abc"}{})",
           "not json",
           "",
           R"([])",
           R"("abc")",
           R"({"device_token":5})",
           R"({"device_token":{"nested":"x"}})",
       }) {
    put(content);
    EXPECT_TRUE(load_error().starts_with("parse auth file: ")) << content << " -> " << load_error();
  }
  put(R"({"device_token":"abc"} x)");
  EXPECT_EQ(load_error().find("[json.exception"), std::string::npos);
}

TEST_F(DeviceTokenStoreTest, FileThatIsNotTextIsAReadError) {
  put("{\"device_token\":\"\xff\xfe\"}");
  EXPECT_EQ(load_error(), "read auth file: stream did not contain valid UTF-8");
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

TEST_F(DeviceTokenStoreTest, FailedSaveKeepsThePreviousToken) {
  ASSERT_EQ(store.save("old"), std::nullopt);
  fs::create_directories(temp_file);  // the next write cannot happen
  EXPECT_TRUE(save_error("new").starts_with("write auth file: "));
  EXPECT_EQ(store.load().value(), "old");
}

TEST_F(DeviceTokenStoreTest, TokenThatIsNotUtf8CannotBeSerialized) {
  EXPECT_TRUE(save_error("\xc3\x28").starts_with("serialize auth store: "))
      << save_error("\xc3\x28");
  EXPECT_FALSE(fs::exists(folder));
}

TEST(DeviceTokenStorePaths, FolderThatCannotBeDeterminedFailsBothCommands) {
  const DeviceTokenStore store([] { return Result<fs::path>(Error{"no home folder"}); });
  EXPECT_EQ(store.save("token")->message, "app data dir: no home folder");
  EXPECT_EQ(store.save(std::nullopt)->message, "app data dir: no home folder");
  EXPECT_EQ(store.load().error().message, "app data dir: no home folder");
}

TEST(DeviceTokenStorePaths, FileWithoutParentFolderIsAnInvalidPath) {
  const DeviceTokenStore store([] { return Result<fs::path>(fs::path()); });
  EXPECT_EQ(store.save("token")->message, "invalid auth file path");
}

}  // namespace
}  // namespace mirtel::shell
