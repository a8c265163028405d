#include "app/json_body.hpp"

#include <gtest/gtest.h>

#include "http/api_error.hpp"

namespace mirtel::app {
namespace {

int status_of(const std::function<void()>& action) {
  try {
    action();
  } catch (const http::ApiError& error) {
    return error.status();
  }
  return 0;
}

TEST(JsonBody, RefusesBodiesThatAreNotAJsonObject) {
  for (const auto* text :
       {"{", "{\"a\":}", "[1,2]", "\"text\"", "42", "null", "{\"a\":\"\xff\"}"}) {
    EXPECT_EQ(status_of([&] { JsonBody::parse(text); }), 400) << text;
  }
  EXPECT_TRUE(JsonBody::parse("").value().empty());
  EXPECT_TRUE(JsonBody::parse("  \n").value().empty());
}

TEST(JsonBody, TellsWrongTypesFromMissingOrInvalidValues) {
  const auto body =
      JsonBody::parse(R"({"email": 42, "name": "  Anna  ", "blank": "   ", "flag": "yes",
                                        "count": 1.5, "none": null, "ok": true, "n": 7})");
  EXPECT_EQ(status_of([&] { body.text("email"); }), 400);
  EXPECT_EQ(status_of([&] { body.flag("flag", false); }), 400);
  EXPECT_EQ(status_of([&] { body.optional_integer("count"); }), 400);
  EXPECT_EQ(status_of([&] { body.text("missing"); }), 422);
  EXPECT_EQ(status_of([&] { body.text("none"); }), 422);
  EXPECT_EQ(status_of([&] { body.text("blank", true); }), 422);
  EXPECT_EQ(status_of([&] { body.text("name", false, 3); }), 422);

  EXPECT_EQ(body.text("name", true), "Anna");
  EXPECT_EQ(body.text("name"), "  Anna  ");
  EXPECT_EQ(body.text("blank"), "   ");
  EXPECT_EQ(body.optional_text("none"), std::nullopt);
  EXPECT_EQ(body.optional_text("missing"), std::nullopt);
  EXPECT_TRUE(body.flag("ok", false));
  EXPECT_TRUE(body.flag("missing", true));
  EXPECT_EQ(body.optional_integer("n"), 7);
}

TEST(JsonBody, KeepsHostileTextExactly) {
  const std::string hostile = R"('; DROP TABLE users; -- <script>alert("x")</script> \ ’ …)";
  const auto body = JsonBody::parse(nlohmann::json{{"title", hostile}}.dump());
  EXPECT_EQ(body.text("title"), hostile);
}

}  // namespace
}  // namespace mirtel::app
