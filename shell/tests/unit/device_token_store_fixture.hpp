/*
 * Shared fixture for the token store tests. It holds a store rooted in a fresh temporary folder
 * and the paths of its file and temporary file. Its helpers write raw file content and turn load
 * and save failures into their message text, or "(no error)" on success.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "core/device_token_store.hpp"
#include "temp_folder.hpp"

namespace mirtel::shell::testing {

// A store whose folder is <temp>/config/work.mirtel.work, not created yet.
class DeviceTokenStoreTest : public ::testing::Test {
 protected:
  TempFolder temp;
  std::filesystem::path folder = temp.path() / "config" / "work.mirtel.work";
  std::filesystem::path file = folder / "auth.json";
  std::filesystem::path temp_file = folder / "auth.json.tmp";
  DeviceTokenStore store{[this] { return Result<std::filesystem::path>(folder); }};

  void put(const std::string& content) {
    // The folders are created first, so put works before any save has run.
    std::filesystem::create_directories(folder);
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

}  // namespace mirtel::shell::testing
