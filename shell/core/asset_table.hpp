#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace mirtel::shell {

// One file of the interface, stored Brotli-compressed in the program.
struct Asset {
  std::string_view path;                      // request path, starting with "/"
  std::span<const unsigned char> compressed;  // Brotli stream
  std::size_t size;                           // size once expanded
};

// The compiled-in assets, sorted by path.
class AssetTable {
 public:
  static constexpr std::string_view kStartPage = "/index.html";

  constexpr explicit AssetTable(std::span<const Asset> sorted_by_path) : assets_(sorted_by_path) {}

  // The asset stored under exactly this path, or nullptr.
  [[nodiscard]] const Asset* find(std::string_view path) const;

  // What a request for `path` is answered with: the asset itself, else the
  // path with ".html" appended, else the start page (so every route of the
  // single-page application gets it). Null only when the table has no start page.
  [[nodiscard]] const Asset* resolve(std::string_view path) const;

  [[nodiscard]] std::span<const Asset> entries() const { return assets_; }

 private:
  std::span<const Asset> assets_;
};

// The expanded bytes of an asset (asset_expand.cpp, where a Brotli decoder is
// linked). Throws std::runtime_error when the stored stream does not decode
// to the recorded size.
[[nodiscard]] std::string expand(const Asset& asset);

// The table compiled into this program (generated at build time).
[[nodiscard]] AssetTable compiled_assets();

}  // namespace mirtel::shell
