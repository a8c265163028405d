/*
 * Checks that expand rebuilds the exact bytes of each compiled asset's fixture file and throws
 * std::runtime_error on a corrupt compressed stream. It also checks that an AssetService given
 * expand serves plain bodies, with the security policy on the start page but not on a script.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "core/asset_service.hpp"
#include "core/asset_table.hpp"
#include "temp_folder.hpp"

// The table compiled from tests/fixtures/app-dist, expanded by the program.
namespace mirtel::shell {
namespace {

namespace fs = std::filesystem;

const fs::path kFixture = MIRTEL_FIXTURE_DIST;

TEST(AssetExpand, EveryAssetExpandsToItsFile) {
  for (const auto& asset : compiled_assets().entries()) {
    // Asset paths start with '/', so substr(1) makes them relative to the fixture folder:
    // "/index.html" reads kFixture / "index.html".
    EXPECT_EQ(expand(asset), testing::read_text(kFixture / asset.path.substr(1))) << asset.path;
  }
}

TEST(AssetExpand, CorruptStreamIsReported) {
  static constexpr unsigned char kJunk[] = {'n', 'o', 't', ' ', 'b', 'r'};
  // Six junk bytes paired with a declared size of 10: expansion must throw rather than return a
  // garbled or short body.
  const Asset asset{"/x.js", kJunk, 10};
  EXPECT_THROW((void)expand(asset), std::runtime_error);
}

TEST(AssetService, DocumentsCarryThePolicyOtherAssetsDoNot) {
  const AssetService service(compiled_assets(), "default-src 'self'", expand);
  // "/staff/42" is not a file, so it resolves to the start page, which is served with the policy.
  const auto page = service.serve("/staff/42");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->body, testing::read_text(kFixture / "index.html"));
  EXPECT_EQ(page->content_type, "text/html");
  EXPECT_EQ(page->content_encoding, std::nullopt);
  EXPECT_EQ(page->security_policy, "default-src 'self'");

  const auto script = service.serve("/assets/index-Ab_c-12.js");
  ASSERT_TRUE(script);
  EXPECT_EQ(script->body, testing::read_text(kFixture / "assets/index-Ab_c-12.js"));
  EXPECT_EQ(script->content_type, "text/javascript");
  EXPECT_EQ(script->security_policy, std::nullopt);
}

}  // namespace
}  // namespace mirtel::shell
