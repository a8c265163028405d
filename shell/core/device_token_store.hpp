#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "core/result.hpp"

namespace mirtel::shell {

// The copy of the remembered-device token kept in `auth.json`, a one-key JSON
// object {"device_token":"…"}, in the program's folder of the user's
// application data. The file exists exactly while a token is held; it is
// replaced in one step so a reader never sees half of it. The token is never
// logged.
class DeviceTokenStore {
 public:
  // The folder holding auth.json, or why it cannot be determined.
  using FolderProvider = std::function<Result<std::filesystem::path>()>;

  explicit DeviceTokenStore(FolderProvider folder) : folder_(std::move(folder)) {}

  // Stores `token`, or removes the file when it is nullopt.
  [[nodiscard]] std::optional<Error> save(const std::optional<std::string>& token) const;

  // The stored token; nullopt when there is no file or it holds no token.
  [[nodiscard]] Result<std::optional<std::string>> load() const;

 private:
  [[nodiscard]] Result<std::filesystem::path> file_path() const;

  FolderProvider folder_;
};

}  // namespace mirtel::shell
