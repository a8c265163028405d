#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "http/request.hpp"
#include "http/response.hpp"

namespace mirtel::http {

std::string_view content_type_for(const std::filesystem::path& file);

// The client's browser build served at "/": files by path, every unknown path
// gets the start page, which carries the page's security policy.
class StaticSite {
 public:
  // Throws std::runtime_error when the folder has no index.html.
  explicit StaticSite(const std::filesystem::path& root);

  Response serve(const Request& request) const;

  // The file a request path names inside the root, or nullopt when it names
  // none (missing, a folder, a hidden file, or an attempt to leave the root).
  std::optional<std::filesystem::path> resolve(std::string_view path) const;

 private:
  Response file_response(const std::filesystem::path& file) const;

  std::filesystem::path root_;
};

}  // namespace mirtel::http
