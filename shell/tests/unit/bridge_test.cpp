/*
 * Calls Bridge::handle directly with origin, method, command and body, the same fields
 * serve_bridge fills in. The bridge works over a DeviceTokenStore whose folder lies in a temporary
 * folder. The tests cover the token round trip, the refusal of every origin but the page's exact
 * one, and the error texts for unknown commands, wrong methods and bad arguments. They also cover
 * store errors passed through and the CORS preflight. Refused calls must leave the store folder
 * uncreated.
 */
#include "core/bridge.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "core/private_files.hpp"
#include "temp_folder.hpp"

namespace mirtel::shell {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPage = "app://localhost";
// The system's error for a path through a file where a folder belongs.
#ifdef _WIN32
constexpr int kNotAFolder = 267;  // ERROR_DIRECTORY
#else
constexpr int kNotAFolder = ENOTDIR;
#endif

class BridgeTest : public ::testing::Test {
 protected:
  testing::TempFolder temp;
  // Members are initialized in declaration order, so temp exists before folder is built, and the
  // store exists before the bridge. The store's lambda reads folder at each call, so a test may
  // reassign it before calling.
  fs::path folder = temp.path() / "work.mirtel.work";
  DeviceTokenStore store{[this] { return Result<fs::path>(folder); }};
  Bridge bridge{store, std::string(kPage)};

  // By default a call uses the page origin and POST, the combination under which commands run.
  BridgeReply call(std::string_view command, std::string_view body, std::string_view origin = kPage,
                   std::string_view method = "POST") {
    return bridge.handle({.origin = origin, .method = method, .command = command, .body = body});
  }
};

TEST_F(BridgeTest, SavesLoadsAndClearsTheToken) {
  const struct {
    std::string_view command;
    std::string_view body;
    std::string_view result;
  } steps[] = {
      {"load_device_token", "{}", "null"},
      {"save_device_token", R"({"token":"tok-è"})", "null"},
      {"load_device_token", "{}", R"("tok-è")"},
      {"load_device_token", "", R"("tok-è")"},
      {"save_device_token", R"({"token":null})", "null"},
      {"load_device_token", "{}", "null"},
  };
  for (const auto& step : steps) {
    const auto reply = call(step.command, step.body);
    EXPECT_EQ(reply.status, 200) << step.command << " " << step.body << ": " << reply.body;
    EXPECT_EQ(reply.body, step.result) << step.command << " " << step.body;
    EXPECT_EQ(reply.content_type, "application/json");
  }
}

TEST_F(BridgeTest, RefusesEveryOtherOriginWithoutRunningTheCommand) {
  for (const std::string_view origin :
       {"", "null", "https://www.google.com", "app://localhost.evil", "app://localhost:8080",
        "app://evil", "http://localhost", "ipc://localhost", "APP://LOCALHOST"}) {
    // The origin must match byte for byte. A host suffix, a port, another scheme or host, the IPC
    // origin, an upper-case spelling, "null" and an empty origin all get 403.
    const auto reply = call("save_device_token", R"({"token":"hostile"})", origin);
    EXPECT_EQ(reply.status, 403) << origin;
  }
  // The folder still does not exist, which shows that no refused call reached the store.
  EXPECT_FALSE(fs::exists(folder));
}

TEST_F(BridgeTest, RefusesUnknownCommandsMethodsAndBadArguments) {
  const struct {
    std::string_view command;
    std::string_view body;
    std::string_view method;
    int status;
    std::string_view message;
  } cases[] = {
      {"open_window", "{}", "POST", 400, "unknown command `open_window`"},
      {"", "{}", "POST", 400, "unknown command ``"},
      {"save_device_token/x", "{}", "POST", 400, "unknown command `save_device_token/x`"},
      {"load_device_token", "{}", "GET", 405, "method not allowed"},
      {"save_device_token", "{", "POST", 400,
       "invalid args for command `save_device_token`: malformed JSON"},
      {"save_device_token", "[1]", "POST", 400,
       "invalid args for command `save_device_token`: expected an object"},
      {"save_device_token", R"({"token":42})", "POST", 400,
       "invalid args for command `save_device_token`: `token` must be a string or null, found "
       "number"},
      // A forgotten argument must not delete the token; only null does.
      {"save_device_token", "{}", "POST", 400,
       "invalid args for command `save_device_token`: missing required key `token`"},
      {"save_device_token", "", "POST", 400,
       "invalid args for command `save_device_token`: missing required key `token`"},
      {"save_device_token", R"({"Token":null})", "POST", 400,
       "invalid args for command `save_device_token`: missing required key `token`"},
      {"save_device_token", R"({"token":"\ud800"})", "POST", 400,
       "invalid args for command `save_device_token`: malformed JSON"},
  };
  for (const auto& c : cases) {
    const auto reply = call(c.command, c.body, kPage, c.method);
    EXPECT_EQ(reply.status, c.status) << c.command << " " << c.body;
    EXPECT_EQ(reply.body, c.message) << c.command << " " << c.body;
  }
  // None of these refusals touched the store.
  EXPECT_FALSE(fs::exists(folder));
}

TEST_F(BridgeTest, ACallWithoutItsArgumentKeepsTheStoredToken) {
  // The 400 for a missing key leaves the stored "kept" token in place.
  ASSERT_EQ(call("save_device_token", R"({"token":"kept"})").status, 200);
  EXPECT_EQ(call("save_device_token", "{}").status, 400);
  EXPECT_EQ(call("load_device_token", "{}").body, R"("kept")");
}

TEST_F(BridgeTest, PassesTheStoreErrorToThePage) {
  // A regular file where a parent folder belongs makes folder creation fail with "not a
  // directory". The bridge answers 400 with the store's own "create auth dir: " message.
  testing::write_text(temp.path() / "not-a-folder", "x");
  folder = temp.path() / "not-a-folder" / "work.mirtel.work";
  const auto reply = call("save_device_token", R"({"token":"t"})");
  EXPECT_EQ(reply.status, 400);
  EXPECT_EQ(reply.body, "create auth dir: " + os_error_text({kNotAFolder, std::system_category()}));
}

TEST_F(BridgeTest, AnswersThePreflightOfItsOwnPageOnly) {
  // A preflight (OPTIONS) gets 204 only from the page origin. "null" gets 403.
  EXPECT_EQ(call("save_device_token", "", kPage, "OPTIONS").status, 204);
  EXPECT_EQ(call("save_device_token", "", "null", "OPTIONS").status, 403);
}

}  // namespace
}  // namespace mirtel::shell
