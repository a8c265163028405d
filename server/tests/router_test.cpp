#include "http/router.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/route_table.hpp"
#include "http/url.hpp"

namespace mirtel::http {
namespace {

TEST(PercentDecode, DecodesEscapesAndRefusesMalformedOnes) {
  struct Case {
    std::string_view input;
    bool form;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"plain", false, "plain"},
      {"a%20b", false, "a b"},
      {"%2Fslash%2f", false, "/slash/"},
      {"a+b", false, "a+b"},
      {"a+b", true, "a b"},
      {"%E2%80%99", false, "\xE2\x80\x99"},
      {"bad%", false, std::nullopt},
      {"bad%4", false, std::nullopt},
      {"bad%zz", false, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(percent_decode(c.input, c.form), c.expected) << c.input;
}

TEST(ParseQuery, DecodesPairsAndSkipsBrokenOnes) {
  const auto pairs = parse_query("ticket=a%2Bb%3D&empty=&flag&x=%zz&&name=Caff%C3%A8+Lago");
  ASSERT_EQ(pairs.size(), 4U);
  EXPECT_EQ(pairs[0], (std::pair<std::string, std::string>{"ticket", "a+b="}));
  EXPECT_EQ(pairs[1], (std::pair<std::string, std::string>{"empty", ""}));
  EXPECT_EQ(pairs[2], (std::pair<std::string, std::string>{"flag", ""}));
  EXPECT_EQ(pairs[3], (std::pair<std::string, std::string>{"name", "Caffè Lago"}));
}

class RouterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    router.add(Method::kGet, "/me");
    router.add(Method::kGet, "/companies/{companyId}/notifications");
    router.add(Method::kPatch, "/companies/{companyId}/notifications/{id}");
    router.add(Method::kPost, "/companies/{companyId}/notifications/read-all");
  }
  Router router;
};

TEST_F(RouterTest, MatchesLiteralsAndDecodesParameters) {
  auto found = router.find(Method::kPatch, "/companies/c%2F1/notifications/n%201");
  ASSERT_EQ(found.index, 2U);
  EXPECT_EQ(*found.params.find("companyId"), "c/1");  // an encoded slash stays inside the value
  EXPECT_EQ(*found.params.find("id"), "n 1");
  EXPECT_EQ(found.params.find("other"), nullptr);

  EXPECT_EQ(router.find(Method::kPost, "/companies/c1/notifications/read-all").index, 3U);
  EXPECT_EQ(router.find(Method::kGet, "/me").index, 0U);
}

TEST_F(RouterTest, RefusesPathsThatOnlyLookAlike) {
  for (const auto* path :
       {"/me/", "/ME", "/companies//notifications", "/companies/c1/notifications/",
        "/companies/%zz/notifications", "/companies/c1", "/", ""}) {
    const auto found = router.find(Method::kGet, path);
    EXPECT_FALSE(found.index) << path;
  }
}

TEST_F(RouterTest, ReportsTheMethodsOfAPathForMethodNotAllowed) {
  const auto found = router.find(Method::kDelete, "/companies/c1/notifications/read-all");
  EXPECT_FALSE(found.index);
  // Both the literal route and the {id} route match this path.
  EXPECT_EQ(found.allowed, (std::vector<Method>{Method::kPatch, Method::kPost}));
  EXPECT_TRUE(router.find(Method::kGet, "/nothing").allowed.empty());
}

TEST(RoutePattern, RefusesMalformedPatterns) {
  for (const auto* pattern : {"", "me", "/a//b", "/a/{}", "/a/{id", "/a/"}) {
    EXPECT_THROW(RoutePattern{pattern}, std::invalid_argument) << pattern;
  }
}

TEST(RouteTable, MarksRoutesUnderACompanyAsCompanyScoped) {
  app::RouteTable table;
  auto ok = [](app::RequestContext&) { return no_content(); };
  table.get("/companies", ok);
  table.get("/companies/{companyId}/locations", ok);
  table.get("/platform/companies/{companyId}", ok);
  EXPECT_FALSE(table.find(Method::kGet, "/companies").company_scoped);
  EXPECT_TRUE(table.find(Method::kGet, "/companies/x/locations").company_scoped);
  EXPECT_FALSE(table.find(Method::kGet, "/platform/companies/x").company_scoped);
}

TEST(RouteTable, DescribesEachRouteWithItsAccess) {
  app::RouteTable table;
  auto ok = [](app::RequestContext&) { return no_content(); };
  table.post("/auth/login/start", ok, app::Access::kPublic);
  table.get("/companies/{companyId}/locations", ok);
  table.del("/companies/{companyId}/locations/{locationId}", ok, auth::RoleRank::kAdmin);
  EXPECT_EQ(app::describe_routes(table), nlohmann::json::parse(R"([
    {"method": "POST", "path": "/auth/login/start", "access": "public", "minRole": "member",
     "companyScoped": false},
    {"method": "GET", "path": "/companies/{companyId}/locations", "access": "session",
     "minRole": "member", "companyScoped": true},
    {"method": "DELETE", "path": "/companies/{companyId}/locations/{locationId}",
     "access": "session", "minRole": "admin", "companyScoped": true}
  ])"));
}

}  // namespace
}  // namespace mirtel::http
