/*
 * Tests JsonBody, which parses a request body into a JSON object and reads typed fields from it. A
 * body or value of the wrong shape or type raises http::ApiError with 400. A value that is
 * missing, blank, too long or too large, or that holds forbidden characters, raises 422. Labels
 * given through name_fields replace keys in the messages about content, while a type error names
 * the key that was sent. The take_* helpers change a variable only for keys the body carries, and
 * check_text counts characters, not bytes.
 */
#include "app/json_body.hpp"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "app/body_fields.hpp"
#include "http/api_error.hpp"

namespace mirtel::app {
namespace {

// Runs action and returns the status of the ApiError it throws, or 0 when it returns normally;
// other exceptions pass through.
int status_of(const std::function<void()>& action) {
  try {
    action();
  } catch (const http::ApiError& error) {
    return error.status();
  }
  return 0;
}

TEST(JsonBody, RefusesBodiesThatAreNotAJsonObject) {
  // Truncated or malformed JSON, a top-level value that is not an object, and a string holding an
  // invalid byte are all refused with 400.
  for (const auto* text :
       {"{", "{\"a\":}", "[1,2]", "\"text\"", "42", "null", "{\"a\":\"\xff\"}"}) {
    EXPECT_EQ(status_of([&] { JsonBody::parse(text); }), 400) << text;
  }
  // An empty or whitespace-only body is not an error: it parses to an empty object.
  EXPECT_TRUE(JsonBody::parse("").value().empty());
  EXPECT_TRUE(JsonBody::parse("  \n").value().empty());
}

TEST(JsonBody, TellsWrongTypesFromMissingOrInvalidValues) {
  const auto body =
      JsonBody::parse(R"({"email": 42, "name": "  Anna  ", "blank": "   ", "flag": "yes",
                                        "count": 1.5, "none": null, "ok": true, "n": 7})");
  // A value of the wrong JSON type is 400 even though its key exists, whereas a missing key, a
  // null, a value blank after trimming or text over its maximum length is 422.
  EXPECT_EQ(status_of([&] { body.text("email"); }), 400);
  EXPECT_EQ(status_of([&] { body.flag("flag", false); }), 400);
  // 1.5 is a number but not an integer, so it counts as a wrong type.
  EXPECT_EQ(status_of([&] { body.optional_integer("count", INT64_MIN, INT64_MAX); }), 400);
  EXPECT_EQ(status_of([&] { body.text("missing"); }), 422);
  EXPECT_EQ(status_of([&] { body.text("none"); }), 422);
  EXPECT_EQ(status_of([&] { body.text("blank", true); }), 422);
  // The third argument is a maximum length: "  Anna  " has eight characters, more than 3.
  EXPECT_EQ(status_of([&] { body.text("name", false, 3); }), 422);

  // The second argument trims surrounding spaces; without it the text comes back as sent, and a
  // blank value is refused only when trimming.
  EXPECT_EQ(body.text("name", true), "Anna");
  EXPECT_EQ(body.text("name"), "  Anna  ");
  EXPECT_EQ(body.text("blank"), "   ");
  EXPECT_EQ(body.optional_text("none"), std::nullopt);
  EXPECT_EQ(body.optional_text("missing"), std::nullopt);
  EXPECT_TRUE(body.flag("ok", false));
  // flag returns the given default when the key is missing.
  EXPECT_TRUE(body.flag("missing", true));
  EXPECT_EQ(body.optional_integer("n", INT64_MIN, INT64_MAX), 7);

  // Both values are integers too large for std::int64_t, so they are refused as invalid values
  // (422), not as wrong types.
  const auto huge =
      JsonBody::parse(R"({"n": 18446744073709551615, "days": [9223372036854775808]})");
  EXPECT_EQ(status_of([&] { huge.optional_integer("n", INT64_MIN, INT64_MAX); }), 422);
  EXPECT_EQ(status_of([&] { huge.optional_integer_array("days", 7, INT64_MIN, INT64_MAX); }), 422);
}

// Like status_of, but returns the ApiError's message, or an empty string when nothing is thrown.
std::string message_of(const std::function<void()>& action) {
  try {
    action();
  } catch (const http::ApiError& error) {
    return error.what();
  }
  return {};
}

TEST(JsonBody, NamesRefusedFieldsByTheirLabels) {
  static constexpr std::array kLabels{FieldLabel{"lastName", "Cognome"},
                                      FieldLabel{"days", "Giorni"}};
  auto body = JsonBody::parse(R"({"lastName": "Rossi", "days": [1, 2, 3], "note": "abcd"})");
  // After name_fields, the messages about lastName and days use their labels; note and firstName
  // have no label and keep their keys.
  body.name_fields(kLabels);
  struct Case {
    std::function<void()> read;
    std::string message;
  };
  const Case cases[] = {
      {[&] { body.text("lastName", false, 3); }, "Il campo “Cognome” è troppo lungo."},
      {[&] { body.optional_integer_array("days", 2, INT64_MIN, INT64_MAX); },
       "Il campo “Giorni” ha troppi elementi."},
      {[&] { body.text("note", false, 3); }, "Il campo “note” è troppo lungo."},
      {[&] { body.text("firstName"); }, "Il campo “firstName” è obbligatorio."},
      // A malformed request is a fault of the caller: it names the key it sent.
      {[&] { body.optional_integer("lastName", INT64_MIN, INT64_MAX); },
       "Richiesta non valida: il campo “lastName” deve essere un numero intero."},
  };
  for (const auto& c : cases) EXPECT_EQ(message_of(c.read), c.message);
}

TEST(JsonBody, ReadsArraysOfTextsAndIntegers) {
  const auto body = JsonBody::parse(
      R"({"ids": ["a", "b"], "days": [1, 7], "empty": [], "none": null, "mixed": ["a", 1],
          "floats": [1.5], "text": "a", "many": [1, 2, 3, 4, 5, 6, 7, 8]})");
  EXPECT_EQ(body.optional_text_array("ids", 10), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(body.optional_integer_array("days", 7, INT64_MIN, INT64_MAX),
            (std::vector<std::int64_t>{1, 7}));
  // An empty array gives an empty vector, while null or a missing key gives nullopt.
  EXPECT_EQ(body.optional_text_array("empty", 10), std::vector<std::string>{});
  EXPECT_EQ(body.optional_text_array("none", 10), std::nullopt);
  EXPECT_EQ(body.optional_integer_array("missing", 7, INT64_MIN, INT64_MAX), std::nullopt);
  // A mixed array, a float element or a plain string where an array is due is a type error, 400.
  EXPECT_EQ(status_of([&] { body.optional_text_array("mixed", 10); }), 400);
  EXPECT_EQ(status_of([&] { body.optional_integer_array("floats", 7, INT64_MIN, INT64_MAX); }),
            400);
  EXPECT_EQ(status_of([&] { body.optional_text_array("text", 10); }), 400);
  // The second argument caps the element count: many holds eight elements against a cap of 7,
  // hence 422.
  EXPECT_EQ(status_of([&] { body.optional_integer_array("many", 7, INT64_MIN, INT64_MAX); }), 422);
  EXPECT_EQ(status_of([&] { body.optional_text_array("ids", 10, 0); }), 422);
}

TEST(BodyFields, ChangeOnlyWhatTheBodyCarries) {
  const auto body = JsonBody::parse(
      R"({"name": "  Bar  ", "blank": "  ", "none": null, "order": 3, "active": false})");
  std::string name = "old";
  std::string kept = "kept";
  std::string cleared = "old";
  // take_text trims, leaves the target alone when the key is missing, and clears it on null.
  take_text(body, "name", name, 100);
  take_text(body, "missing", kept, 100);
  take_text(body, "none", cleared, 100);
  EXPECT_EQ(name, "Bar");
  EXPECT_EQ(kept, "kept");
  EXPECT_EQ(cleared, "");

  std::optional<std::string> blank = "old";
  std::optional<std::string> none = "old";
  std::optional<std::string> absent = "old";
  // take_optional_text turns a blank or null value into nullopt and keeps the old value only when
  // the key is absent.
  take_optional_text(body, "blank", blank, 100);
  take_optional_text(body, "none", none, 100);
  take_optional_text(body, "missing", absent, 100);
  EXPECT_EQ(blank, std::nullopt);
  EXPECT_EQ(none, std::nullopt);
  EXPECT_EQ(absent, "old");

  std::int64_t order = 0;
  std::int64_t untouched = 5;
  bool active = true;
  bool unchanged = true;
  take_integer(body, "order", order, INT64_MIN, INT64_MAX);
  // For take_integer a null leaves the target unchanged, unlike take_text, which clears it.
  take_integer(body, "none", untouched, INT64_MIN, INT64_MAX);
  take_flag(body, "active", active);
  take_flag(body, "missing", unchanged);
  EXPECT_EQ(order, 3);
  EXPECT_EQ(untouched, 5);
  EXPECT_FALSE(active);
  EXPECT_TRUE(unchanged);
  EXPECT_EQ(status_of([&] { take_integer(body, "name", order, INT64_MIN, INT64_MAX); }), 400);
  // An hour and minute outside the clock's range are refused with 422.
  EXPECT_EQ(status_of([] { check_time_of_day("25:99", "Inizio"); }), 422);
}

TEST(JsonBody, KeepsHostileTextExactly) {
  // Quotes, SQL, markup, a backslash and non-ASCII characters must come back byte for byte, so
  // reading a field neither escapes nor strips anything.
  const std::string hostile = R"('; DROP TABLE users; -- <script>alert("x")</script> \ ’ …)";
  const auto body = JsonBody::parse(nlohmann::json{{"title", hostile}}.dump());
  EXPECT_EQ(body.text("title"), hostile);
}

}  // namespace
}  // namespace mirtel::app

namespace mirtel::app {
namespace {

// check_text measures max in UTF-8 code points. Tab and line feed pass in a single line, and
// carriage return only with Lines::kMultiple. NUL, DEL, ESC and the next-line character are
// refused in every case shown, with 422.
TEST(CheckText, CountsCharactersAndRefusesControlCharactersInOneLine) {
  struct Case {
    std::string text;
    std::size_t max;
    Lines lines;
    bool accepted;
  };
  // Built with an explicit length so the embedded NUL is kept; a plain literal would end at it.
  std::string nul("a\0b", 3);
  const Case cases[] = {
      {"èèèè", 4, Lines::kSingle, true},  // 8 bytes, 4 characters
      {"èèèèè", 4, Lines::kSingle, false},
      {"漢字漢字", 4, Lines::kSingle, true},  // 12 bytes
      {"🙂🙂", 2, Lines::kSingle, true},  // 8 bytes, 2 code points
      {"a\tb\nc", 10, Lines::kSingle, true},
      {nul, 10, Lines::kSingle, false},
      {nul, 10, Lines::kMultiple, false},
      {"a\rb", 10, Lines::kSingle, false},
      {"a\rb", 10, Lines::kMultiple, true},
      {"a\x1b[31m", 10, Lines::kSingle, false},  // escape sequence
      {"a\x7f", 10, Lines::kSingle, false},
      {"a\xc2\x85", 10, Lines::kSingle, false},  // U+0085 next line
      {"a\xc2\xa0", 10, Lines::kSingle, true},   // U+00A0 no-break space
  };
  for (const auto& c : cases) {
    const int status = status_of([&] { check_text("nome", c.text, c.max, c.lines); });
    // 0 means accepted, since status_of returns 0 when nothing is thrown.
    EXPECT_EQ(status, c.accepted ? 0 : 422) << c.text;
  }
}

}  // namespace
}  // namespace mirtel::app
