/*
 * Checks the compiled asset table against the fixture folder: which files it holds, their order,
 * their plain sizes and their non-empty compressed streams. It checks how resolve falls back from
 * the exact path, to the path plus ".html", to the start page, and which extensions
 * content_type_for knows. It also checks that an AssetService without an expander hands over the
 * brotli bytes untouched, marked with content encoding "br".
 */
#include "core/asset_table.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/asset_service.hpp"
#include "core/content_type.hpp"
#include "temp_folder.hpp"

// The table compiled from tests/fixtures/app-dist.
namespace mirtel::shell {
namespace {

namespace fs = std::filesystem;

const fs::path kFixture = MIRTEL_FIXTURE_DIST;

TEST(AssetTable, HoldsEveryFixtureFileSorted) {
  const auto table = compiled_assets();
  std::vector<std::string> paths;
  for (const auto& asset : table.entries()) {
    paths.emplace_back(asset.path);
    EXPECT_EQ(asset.size, testing::read_text(kFixture / asset.path.substr(1)).size()) << asset.path;
    EXPECT_FALSE(asset.compressed.empty()) << asset.path;
  }
  // The order is plain byte order. The "/assets/" entries come first, and "index-Ab_c" precedes
  // "index-Xy-9_Z" because 'A' < 'X'.
  EXPECT_EQ(paths, (std::vector<std::string>{
                       "/assets/index-Ab_c-12.js",
                       "/assets/index-Xy-9_Z.css",
                       "/assets/inter-latin-400-normal-Q1w_2-E.woff2",
                       "/index.html",
                       "/offline.html",
                       "/theme-init.js",
                   }));
}

TEST(AssetTable, ResolvesPathThenHtmlPageThenStartPage) {
  const auto table = compiled_assets();
  // "" and "/" mean the start page. "/offline" gains ".html", but "/theme-init" does not become
  // the script, because the fallback adds only ".html". A wrong hash, a dot segment or upper-case
  // letters are not corrected: such a path lands on the start page like any unknown route.
  const struct {
    std::string_view request;
    std::string_view served;
  } cases[] = {
      {"/index.html", "/index.html"},
      {"/", "/index.html"},
      {"", "/index.html"},
      {"/staff/42", "/index.html"},
      {"/settings/dispositivi", "/index.html"},
      {"/offline", "/offline.html"},
      {"/offline.html", "/offline.html"},
      {"/theme-init.js", "/theme-init.js"},
      {"/theme-init", "/index.html"},
      {"/assets/index-Ab_c-12.js", "/assets/index-Ab_c-12.js"},
      {"/assets/inter-latin-400-normal-Q1w_2-E.woff2",
       "/assets/inter-latin-400-normal-Q1w_2-E.woff2"},
      {"/assets/index-Ab_c-13.js", "/index.html"},
      {"/assets/../index.html", "/index.html"},
      {"/ASSETS/index-Ab_c-12.js", "/index.html"},
  };
  for (const auto& c : cases) {
    const Asset* asset = table.resolve(c.request);
    ASSERT_NE(asset, nullptr) << c.request;
    EXPECT_EQ(asset->path, c.served) << c.request;
  }
}

// With no "/index.html" in the table there is nothing to fall back to, so an unknown path gives
// nullptr.
TEST(AssetTable, WithoutStartPageUnknownPathsResolveToNothing) {
  static constexpr Asset kAssets[] = {{"/a.js", {}, 0}};
  const AssetTable table(kAssets);
  EXPECT_NE(table.resolve("/a.js"), nullptr);
  EXPECT_EQ(table.resolve("/b"), nullptr);
}

TEST(ContentType, FollowsTheFileExtension) {
  const struct {
    std::string_view path;
    std::string_view type;
  } cases[] = {
      {"/index.html", "text/html"},
      {"/theme-init.js", "text/javascript"},
      {"/assets/index-Ab_c-12.js", "text/javascript"},
      {"/assets/index-Xy-9_Z.css", "text/css"},
      {"/assets/inter-greek-ext-600-normal-Zz_1.woff2", "font/woff2"},
      {"/assets/inter-greek-ext-600-normal-Zz_1.woff", "font/woff"},
      {"/assets/index.js.map", "application/octet-stream"},
      {"/assets.css/readme", "application/octet-stream"},
      {"/.html", "application/octet-stream"},
      {"/LICENSE", "application/octet-stream"},
  };
  // Only the last extension of the file name counts. ".map" is unknown, an extension on a folder
  // ("/assets.css/readme") is ignored, and a name made only of an extension ("/.html") has none.
  // Unknown types become application/octet-stream.
  for (const auto& c : cases) EXPECT_EQ(content_type_for(c.path), c.type) << c.path;
}

// A null expander makes the service serve the compressed bytes as they are, with content_encoding
// "br". The content type and the policy are chosen the same way as with expansion.
TEST(AssetService, WithoutExpanderHandsOverTheBrotliStream) {
  const AssetService service(compiled_assets(), "default-src 'self'", nullptr);
  const auto page = service.serve("/staff/42");
  ASSERT_TRUE(page);
  const Asset* start = compiled_assets().find("/index.html");
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(page->body, std::string(start->compressed.begin(), start->compressed.end()));
  EXPECT_EQ(page->content_encoding, "br");
  EXPECT_EQ(page->content_type, "text/html");
  EXPECT_EQ(page->security_policy, "default-src 'self'");

  const auto script = service.serve("/assets/index-Ab_c-12.js");
  ASSERT_TRUE(script);
  EXPECT_EQ(script->content_encoding, "br");
  EXPECT_EQ(script->content_type, "text/javascript");
  EXPECT_EQ(script->security_policy, std::nullopt);
}

}  // namespace
}  // namespace mirtel::shell
