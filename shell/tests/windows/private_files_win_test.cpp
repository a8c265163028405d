#include <aclapi.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/device_token_store.hpp"
#include "core/private_files.hpp"
#include "device_token_store_fixture.hpp"
#include "windows/known_folders.hpp"

// auth.json on Windows: the owner-only DACL read back through the security
// API, reparse points, folders and oversized files in its place, and the
// known folders.
namespace mirtel::shell {
namespace {

namespace fs = std::filesystem;
using testing::DeviceTokenStoreTest;
using testing::read_text;
using testing::write_text;

std::string os_error(DWORD code) {
  return os_error_text({static_cast<int>(code), std::system_category()});
}

std::vector<std::uint8_t> current_user() {
  HANDLE token = nullptr;
  ::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token);
  DWORD size = 0;
  ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  std::vector<std::uint8_t> user(size);
  ::GetTokenInformation(token, TokenUser, user.data(), size, &size);
  ::CloseHandle(token);
  return user;
}

// Whether only the current user may open `path`: every entry of its DACL
// allows, and names the user (or the system account, which Wine adds to
// every file it describes). Empty when that holds, else what does not.
std::string who_else_may_open(const fs::path& path) {
  PACL dacl = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (::GetNamedSecurityInfoW(path.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                              nullptr, &dacl, nullptr, &descriptor) != ERROR_SUCCESS) {
    return "no security information";
  }
  auto user = current_user();
  PSID user_sid = reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid;
  std::vector<std::uint8_t> system(SECURITY_MAX_SID_SIZE);
  auto system_size = static_cast<DWORD>(system.size());
  ::CreateWellKnownSid(WinLocalSystemSid, nullptr, system.data(), &system_size);
  std::string others;
  bool user_allowed = false;
  if (dacl == nullptr) others = "no DACL (everyone)";
  for (DWORD i = 0; dacl != nullptr && i < dacl->AceCount; ++i) {
    ACE_HEADER* header = nullptr;
    ::GetAce(dacl, i, reinterpret_cast<void**>(&header));
    if (header->AceType != ACCESS_ALLOWED_ACE_TYPE) continue;
    PSID sid = &reinterpret_cast<ACCESS_ALLOWED_ACE*>(header)->SidStart;
    if (::EqualSid(sid, user_sid)) {
      user_allowed = true;
    } else if (!::EqualSid(sid, system.data())) {
      others += "entry " + std::to_string(i) + " ";
    }
  }
  ::LocalFree(descriptor);
  if (!user_allowed) others += "not the user";
  return others;
}

TEST_F(DeviceTokenStoreTest, SavedFileAndFolderAreTheUsersOnly) {
  ASSERT_EQ(store.save("tok-è✓"), std::nullopt);
  EXPECT_EQ(read_text(file), R"({"device_token":"tok-è✓"})");
  EXPECT_EQ(store.load().value(), "tok-è✓");
  EXPECT_EQ(who_else_may_open(file), "");
  EXPECT_EQ(who_else_may_open(folder), "");
  EXPECT_EQ(who_else_may_open(folder.parent_path()), "");  // missing parents too
  EXPECT_FALSE(fs::exists(temp_file));

  // The check tells a file made the ordinary way apart.
  write_text(temp.path() / "ordinary.txt", "x");
  EXPECT_NE(who_else_may_open(temp.path() / "ordinary.txt"), "");

  // A leftover temporary file made the ordinary way is replaced, not reused.
  write_text(temp_file, "old");
  ASSERT_EQ(store.save("second"), std::nullopt);
  EXPECT_EQ(who_else_may_open(file), "");
  EXPECT_EQ(store.load().value(), "second");
}

TEST_F(DeviceTokenStoreTest, WhatIsNotASmallFileIsRefusedWithTheSystemsError) {
  // A folder in place of auth.json: not read, not removed, not replaced.
  fs::create_directories(file);
  EXPECT_EQ(load_error(), "read auth file: " + os_error(ERROR_ACCESS_DENIED));
  EXPECT_EQ(save_error(std::nullopt), "remove auth file: " + os_error(ERROR_ACCESS_DENIED));
  EXPECT_EQ(save_error("token"), "replace auth file: " + os_error(ERROR_ACCESS_DENIED));
  EXPECT_FALSE(fs::exists(temp_file));
  EXPECT_TRUE(fs::is_directory(file));
  fs::remove(file);

  // A folder in place of the temporary file.
  fs::create_directories(temp_file);
  EXPECT_EQ(save_error("token"), "write auth file: " + os_error(ERROR_ACCESS_DENIED));
  EXPECT_FALSE(fs::exists(file));
  fs::remove(temp_file);

  // 64 KB is the most a token file may hold.
  const std::string head = R"({"device_token":")";
  const std::string tail = R"("})";
  const std::string token(std::size_t{64} * 1024 - head.size() - tail.size(), 'a');
  put(head + token + tail);
  EXPECT_EQ(store.load().value(), token);
  put(head + token + "a" + tail);
  EXPECT_EQ(load_error(), "read auth file: " + os_error(ERROR_FILE_TOO_LARGE));

  // Empty and corrupt files are parse errors, and stay as they were.
  using namespace std::string_literals;
  for (const std::string& content : {""s, R"({"device_token":"abc")"s, "\x1b\x00\x02"s}) {
    put(content);
    EXPECT_TRUE(load_error().starts_with("parse auth file: ")) << load_error();
    EXPECT_EQ(read_text(file), content);
  }
}

TEST_F(DeviceTokenStoreTest, FolderThatCannotBeCreated) {
  fs::create_directories(temp.path());
  write_text(temp.path() / "config", "a file where a folder belongs");
  EXPECT_EQ(save_error("token"), "create auth dir: " + os_error(ERROR_DIRECTORY));
  EXPECT_EQ(store.load().value(), std::nullopt);
  EXPECT_EQ(store.save(std::nullopt), std::nullopt);
}

// Links made by the test set-up (Wine cannot make them): auth.json is a link
// to a folder in <fixtures>/load and <fixtures>/save.
fs::path link_fixture(const char* name) {
  const char* root = std::getenv("MIRTEL_WINE_FIXTURES");
  if (root == nullptr) return {};
  // Wine's drive Z: is the root of the Unix file system.
  return fs::path("Z:" + std::string(root)) / name / "work.mirtel.work";
}

TEST(DeviceTokenStoreReparsePoint, IsNeitherFollowedNorWrittenThrough) {
  const auto load_folder = link_fixture("load");
  if (load_folder.empty() || !fs::exists(load_folder)) {
    GTEST_SKIP() << "no reparse-point fixture (MIRTEL_WINE_FIXTURES)";
  }
  const DeviceTokenStore loading([&] { return Result<fs::path>(load_folder); });
  const auto loaded = loading.load();
  ASSERT_FALSE(loaded.ok());
  EXPECT_EQ(loaded.error().message, "read auth file: " + os_error(ERROR_CANT_RESOLVE_FILENAME));

  const auto save_folder = link_fixture("save");
  const DeviceTokenStore saving([&] { return Result<fs::path>(save_folder); });
  const auto error = saving.save("token");
  // A link to a folder cannot be replaced by a file: the save fails, and
  // nothing is written into the link's target.
  ASSERT_TRUE(error);
  EXPECT_TRUE(error->message.starts_with("replace auth file: ")) << error->message;
  EXPECT_FALSE(fs::exists(save_folder / "auth.json.tmp"));
  const auto target = save_folder.parent_path() / "target";
  EXPECT_EQ(std::distance(fs::directory_iterator(target), fs::directory_iterator()), 1);
  EXPECT_EQ(read_text(target / "kept.txt"), "the link's target");
}

TEST(KnownFolders, AuthFileLivesInTheRoamingFolderWebDataInTheLocalOne) {
  const auto roaming = windows_host::roaming_folder();
  const auto local = windows_host::local_folder();
  ASSERT_TRUE(roaming.ok()) << roaming.error().message;
  ASSERT_TRUE(local.ok()) << local.error().message;
  EXPECT_TRUE(roaming.value().is_absolute());
  EXPECT_EQ(roaming.value().filename(), "work.mirtel.work");
  EXPECT_EQ(roaming.value().parent_path().filename(), "Roaming");
  EXPECT_EQ(local.value().filename(), "work.mirtel.work");
  EXPECT_EQ(local.value().parent_path().filename(), "Local");

  // The program's own store, in the user's real folder.
  const DeviceTokenStore store(windows_host::roaming_folder);
  ASSERT_EQ(store.save("in roaming"), std::nullopt);
  EXPECT_EQ(read_text(roaming.value() / "auth.json"), R"({"device_token":"in roaming"})");
  EXPECT_EQ(who_else_may_open(roaming.value() / "auth.json"), "");
  EXPECT_EQ(store.load().value(), "in roaming");
  EXPECT_EQ(store.save(std::nullopt), std::nullopt);
  EXPECT_FALSE(fs::exists(roaming.value() / "auth.json"));
}

}  // namespace
}  // namespace mirtel::shell
