/*
 * Chooses an asset's media type by matching the end of its last path segment against a fixed
 * extension table, falling back to application/octet-stream.
 */
#include "core/content_type.hpp"

#include <array>
#include <utility>

namespace mirtel::shell {

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 10> kTypes{{
    {".html", "text/html"},
    {".js", "text/javascript"},
    {".mjs", "text/javascript"},
    {".css", "text/css"},
    {".woff2", "font/woff2"},
    {".woff", "font/woff"},
    {".json", "application/json"},
    {".svg", "image/svg+xml"},
    {".png", "image/png"},
    {".ico", "image/x-icon"},
}};

}  // namespace

std::string_view content_type_for(std::string_view path) {
  const auto slash = path.rfind('/');
  const auto name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  for (const auto& [extension, type] : kTypes) {
    // The name must be longer than the extension, so "/.html" gets octet-stream while "/a.html"
    // gets text/html. The first matching entry in table order wins.
    if (name.size() > extension.size() && name.ends_with(extension)) return type;
  }
  return "application/octet-stream";
}

}  // namespace mirtel::shell
