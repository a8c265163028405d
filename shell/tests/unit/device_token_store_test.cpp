/*
 * Checks DeviceTokenStore behavior that does not depend on the platform: loading with nothing
 * stored; saving, replacing and clearing the token; which JSON shapes load and which are parse
 * errors; UTF-8 checks on read and on write; and how a folder that cannot be determined is
 * reported. Failed operations must keep the previous token and create nothing.
 */
#include "core/device_token_store.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "device_token_store_fixture.hpp"

namespace mirtel::shell {
namespace {

namespace fs = std::filesystem;
using testing::DeviceTokenStoreTest;
using testing::read_text;

TEST_F(DeviceTokenStoreTest, LoadWithoutFolderOrFileIsNoToken) {
  const auto result = store.load();
  ASSERT_TRUE(result.ok()) << result.error().message;
  EXPECT_EQ(result.value(), std::nullopt);
  // A missing folder is not an error, and load does not create it.
  EXPECT_FALSE(fs::exists(folder));
}

TEST_F(DeviceTokenStoreTest, ClearingWhenNothingIsStoredCreatesNothing) {
  EXPECT_EQ(store.save(std::nullopt), std::nullopt);
  // Clearing with nothing stored succeeds and leaves even the parent "config" folder absent.
  EXPECT_FALSE(fs::exists(temp.path() / "config"));
}

TEST_F(DeviceTokenStoreTest, SavingTwiceKeepsTheSecondTokenOnly) {
  ASSERT_EQ(store.save("first"), std::nullopt);
  ASSERT_EQ(store.save("second"), std::nullopt);
  EXPECT_EQ(read_text(file), R"({"device_token":"second"})");
  // Exactly one entry remains, so the second save replaced auth.json and left no temporary file
  // behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(DeviceTokenStoreTest, ClearingRemovesTheFile) {
  ASSERT_EQ(store.save("token"), std::nullopt);
  EXPECT_EQ(store.save(std::nullopt), std::nullopt);
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(store.load().value(), std::nullopt);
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
  // Trailing text, a second value, an empty file, a non-object and a token of the wrong type all
  // give "parse auth file: " errors.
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
  // The message must not carry the parser's own "[json.exception" tag.
  EXPECT_EQ(load_error().find("[json.exception"), std::string::npos);
}

TEST_F(DeviceTokenStoreTest, FileThatIsNotTextIsAReadError) {
  // The bytes 0xff 0xfe are not valid UTF-8. This is reported as a read error, not a parse error.
  put("{\"device_token\":\"\xff\xfe\"}");
  EXPECT_EQ(load_error(), "read auth file: stream did not contain valid UTF-8");
}

TEST_F(DeviceTokenStoreTest, FailedSaveKeepsThePreviousToken) {
  ASSERT_EQ(store.save("old"), std::nullopt);
  // A folder where the temporary file belongs makes the write fail, and auth.json still holds
  // "old".
  fs::create_directories(temp_file);  // the next write cannot happen
  EXPECT_TRUE(save_error("new").starts_with("write auth file: "));
  EXPECT_EQ(store.load().value(), "old");
}

TEST_F(DeviceTokenStoreTest, TokenThatIsNotUtf8CannotBeSerialized) {
  // 0xc3 starts a two-byte sequence, but 0x28 is not a continuation byte, so serialization fails
  // before any folder is created.
  EXPECT_TRUE(save_error("\xc3\x28").starts_with("serialize auth store: "))
      << save_error("\xc3\x28");
  EXPECT_FALSE(fs::exists(folder));
}

TEST(DeviceTokenStorePaths, FolderThatCannotBeDeterminedFailsBothCommands) {
  // A folder-provider error is prefixed "app data dir: " for save, clear and load alike.
  const DeviceTokenStore store([] { return Result<fs::path>(Error{"no home folder"}); });
  EXPECT_EQ(store.save("token")->message, "app data dir: no home folder");
  EXPECT_EQ(store.save(std::nullopt)->message, "app data dir: no home folder");
  EXPECT_EQ(store.load().error().message, "app data dir: no home folder");
}

TEST(DeviceTokenStorePaths, FileWithoutParentFolderIsAnInvalidPath) {
  // An empty folder path makes save fail with "invalid auth file path".
  const DeviceTokenStore store([] { return Result<fs::path>(fs::path()); });
  EXPECT_EQ(store.save("token")->message, "invalid auth file path");
}

}  // namespace
}  // namespace mirtel::shell
