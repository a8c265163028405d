/*
 * Serves a built single-page front end from a folder. The constructor canonicalises the root and
 * requires index.html. serve accepts only GET and HEAD, maps the path to a file through resolve,
 * and otherwise falls back to index.html except under /assets. file_response reads the whole file
 * and sets the content type, caching and security headers by file type and location.
 */
#include "http/static_site.hpp"

#include <array>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "http/url.hpp"

namespace mirtel::http {
namespace {

// Same policy as the desktop build's start page, with the API on the page's
// own origin ('self' covers the same-origin WebSocket too).
constexpr std::string_view kContentSecurityPolicy =
    "default-src 'self'; connect-src 'self'; img-src 'self' data: blob:; "
    "style-src 'self' 'unsafe-inline'; font-src 'self' data:; script-src 'self'; "
    "frame-src https://www.google.com https://maps.google.com https://consent.google.com; "
    "object-src 'none'; base-uri 'self'; frame-ancestors 'none'";

// An SVG opened on its own is a document: no scripts, no fetches.
constexpr std::string_view kSvgPolicy = "default-src 'none'; style-src 'unsafe-inline'";

// Matched case-insensitively on the extension; anything else is served as
// application/octet-stream.
constexpr std::array<std::pair<std::string_view, std::string_view>, 16> kContentTypes{{
    {".html", "text/html; charset=utf-8"},
    {".js", "text/javascript; charset=utf-8"},
    {".mjs", "text/javascript; charset=utf-8"},
    {".css", "text/css; charset=utf-8"},
    {".json", "application/json; charset=utf-8"},
    {".map", "application/json; charset=utf-8"},
    {".svg", "image/svg+xml"},
    {".png", "image/png"},
    {".jpg", "image/jpeg"},
    {".jpeg", "image/jpeg"},
    {".webp", "image/webp"},
    {".ico", "image/x-icon"},
    {".woff2", "font/woff2"},
    {".woff", "font/woff"},
    {".txt", "text/plain; charset=utf-8"},
    {".webmanifest", "application/manifest+json"},
}};

// Refuses empty and dot-leading segments (which covers ".", ".." and hidden files), and any
// segment holding a slash, backslash or NUL once decoded.
bool is_safe_segment(std::string_view segment) {
  return !segment.empty() && segment.front() != '.' &&
         segment.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

bool is_inside(const std::filesystem::path& root, const std::filesystem::path& file) {
  // Both paths are canonical, so a symlink leading out of root gives a relative path starting with
  // ".."; root itself gives "." and is stopped later by the regular-file check.
  const auto relative = file.lexically_relative(root);
  return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

std::string_view content_type_for(const std::filesystem::path& file) {
  // extension() includes the dot, so "app.JS" gives ".JS", which matches ".js".
  const auto extension = file.extension().string();
  for (const auto& [known, type] : kContentTypes) {
    if (iequals(known, extension)) return type;
  }
  return "application/octet-stream";
}

StaticSite::StaticSite(const std::filesystem::path& root) {
  std::error_code error;
  // A canonical root makes is_inside compare like forms with the canonical file paths.
  root_ = std::filesystem::canonical(root, error);
  if (error || !std::filesystem::is_regular_file(root_ / "index.html")) {
    throw std::runtime_error("static folder has no index.html: " + root.string());
  }
}

std::optional<std::filesystem::path> StaticSite::resolve(std::string_view path) const {
  std::filesystem::path candidate = root_;
  for (const auto raw : split_path(path)) {
    // Each segment is decoded on its own, so an encoded separator is caught by is_safe_segment
    // instead of adding a level.
    const auto segment = percent_decode(raw);
    if (!segment || !is_safe_segment(*segment)) return std::nullopt;
    candidate /= *segment;
  }
  std::error_code error;
  // canonical fails for a missing file, giving nullopt, and resolves symlinks before the
  // containment check.
  const auto real = std::filesystem::canonical(candidate, error);
  if (error || !is_inside(root_, real) || !std::filesystem::is_regular_file(real, error)) {
    return std::nullopt;
  }
  return real;
}

Response StaticSite::serve(const Request& request) const {
  if (request.method != Method::kGet && request.method != Method::kHead) {
    auto refused = error_response(405, "Metodo non consentito.");
    refused.headers.set("Allow", "GET, HEAD");
    return refused;
  }
  const auto file = resolve(request.path());
  if (file) return file_response(*file);
  // The hashed build files are never routes of the page: a missing one is
  // missing, not the start page under a script's name.
  if (const auto path = request.path(); path == "/assets" || path.starts_with("/assets/")) {
    return error_response(404, "File non trovato.");
  }
  // Any other unknown path gets the start page, so client-side routes load on reload.
  return file_response(root_ / "index.html");
}

Response StaticSite::file_response(const std::filesystem::path& file) const {
  std::ifstream in(file, std::ios::binary);
  // A file that cannot be opened after resolve gives 404.
  if (!in) return error_response(404, "File non trovato.");
  std::ostringstream content;
  content << in.rdbuf();

  Response response;
  const auto type = content_type_for(file);
  response.headers.set("Content-Type", std::string(type));
  response.headers.set("X-Content-Type-Options", "nosniff");
  // The path relative to root chooses the cache policy; the index.html fallback is "index.html"
  // and gets no-cache.
  const auto relative = file.lexically_relative(root_).generic_string();
  if (relative.starts_with("assets/")) {
    // Vite names these after their content, so they never change.
    response.headers.set("Cache-Control", "public, max-age=31536000, immutable");
  } else {
    response.headers.set("Cache-Control", "no-cache");
  }
  // HTML gets the page policy and framing denial; SVG gets its own restrictive policy.
  if (type.starts_with("text/html")) {
    response.headers.set("Content-Security-Policy", std::string(kContentSecurityPolicy));
    response.headers.set("Referrer-Policy", "no-referrer");
    response.headers.set("X-Frame-Options", "DENY");
  } else if (type.starts_with("image/svg+xml")) {
    response.headers.set("Content-Security-Policy", std::string(kSvgPolicy));
  }
  // Calling str() on the moved stream takes its buffer instead of copying it (C++20).
  response.body = std::move(content).str();
  return response;
}

}  // namespace mirtel::http
