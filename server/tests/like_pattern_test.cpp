/*
 * Checks that like_containing lowercases ASCII letters, escapes %, _ and ! with a leading ! and
 * wraps the text in %, leaving non-ASCII letters, quotes and backslashes as typed.
 */
#include "storage/like_pattern.hpp"

#include <gtest/gtest.h>

namespace mirtel::storage {
namespace {

TEST(LikePattern, MatchesTheTextAsTyped) {
  struct Case {
    std::string_view typed;
    std::string_view pattern;
  };
  const Case cases[] = {
      {"Rossi", "%rossi%"}, {"50%", "%50!%%"},    {"a_b", "%a!_b%"},   {"Ciao!", "%ciao!!%"},
      {"", "%%"},           {"ÀÈ àè", "%ÀÈ àè%"}, {"%_!", "%!%!_!!%"}, {"O'Neil", "%o'neil%"},
      {"\\x", "%\\x%"},
  };
  for (const auto& c : cases) EXPECT_EQ(like_containing(c.typed), c.pattern) << c.typed;
}

}  // namespace
}  // namespace mirtel::storage
