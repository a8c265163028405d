#include "http/static_site.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "temp_dir.hpp"

namespace mirtel::http {
namespace {

class StaticSiteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir.path() / "site" / "assets");
    write("site/index.html", "<!doctype html><title>Mirtel Work</title>");
    write("site/theme-init.js", "document.documentElement.dataset.theme='light';");
    write("site/assets/index-abc123.css", "body{}");
    write("site/logo.svg", "<svg xmlns='http://www.w3.org/2000/svg'/>");
    write("site/.env", "SECRET=1");
    write("outside.txt", "not served");
  }
  void write(const std::string& relative, const std::string& content) {
    std::ofstream(dir.path() / relative) << content;
  }
  Response get(const std::string& target) {
    const StaticSite site(dir.path() / "site");
    Request request;
    request.target = target;
    return site.serve(request);
  }

  testing::TempDir dir;
};

TEST_F(StaticSiteTest, ServesFilesWithTheirContentType) {
  auto script = get("/theme-init.js");
  EXPECT_EQ(script.status, 200);
  EXPECT_EQ(script.headers.find("Content-Type"), "text/javascript; charset=utf-8");
  EXPECT_EQ(script.headers.find("Content-Security-Policy"), std::nullopt);

  auto style = get("/assets/index-abc123.css?v=1");
  EXPECT_EQ(style.body, "body{}");
  EXPECT_EQ(style.headers.find("Content-Type"), "text/css; charset=utf-8");
  EXPECT_EQ(style.headers.find("Cache-Control"), "public, max-age=31536000, immutable");
}

TEST_F(StaticSiteTest, AnyOtherPathGetsTheStartPageWithItsSecurityPolicy) {
  for (const auto* target :
       {"/", "/staff/42", "/settings/utenti?tab=1", "/missing.js", "/.env", "/../outside.txt",
        "/%2e%2e/outside.txt", "/assets%2F..%2F..%2Foutside.txt"}) {
    const auto response = get(target);
    EXPECT_EQ(response.status, 200) << target;
    EXPECT_EQ(response.body, "<!doctype html><title>Mirtel Work</title>") << target;
    EXPECT_EQ(response.headers.find("Content-Type"), "text/html; charset=utf-8") << target;
    const auto policy = response.headers.find("Content-Security-Policy");
    ASSERT_TRUE(policy) << target;
    EXPECT_NE(policy->find("default-src 'self'"), std::string_view::npos);
    EXPECT_NE(policy->find("object-src 'none'"), std::string_view::npos);
    EXPECT_NE(policy->find("frame-ancestors 'none'"), std::string_view::npos);
    EXPECT_EQ(response.headers.find("X-Frame-Options"), "DENY") << target;
  }
}

TEST_F(StaticSiteTest, AMissingBuildFileIsMissingNotTheStartPage) {
  for (const auto* target : {"/assets/index-gone99.js", "/assets/", "/assets/../../outside.txt"}) {
    const auto response = get(target);
    EXPECT_EQ(response.status, 404) << target;
    EXPECT_EQ(response.headers.find("Content-Type"), "application/json; charset=utf-8") << target;
  }
}

TEST_F(StaticSiteTest, AnSvgRunsNoScriptWhenOpenedOnItsOwn) {
  const auto image = get("/logo.svg");
  EXPECT_EQ(image.status, 200);
  EXPECT_EQ(image.headers.find("Content-Type"), "image/svg+xml");
  EXPECT_EQ(image.headers.find("Content-Security-Policy"),
            "default-src 'none'; style-src 'unsafe-inline'");
}

TEST_F(StaticSiteTest, RefusesWritesAndAFolderWithoutStartPage) {
  const StaticSite site(dir.path() / "site");
  Request request;
  request.method = Method::kPost;
  request.target = "/";
  EXPECT_EQ(site.serve(request).status, 405);
  EXPECT_THROW(StaticSite(dir.path() / "site" / "assets"), std::runtime_error);
}

}  // namespace
}  // namespace mirtel::http
