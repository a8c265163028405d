/*
 * Checks that a start encodes as its working directory and each argument joined by NUL bytes, and
 * decodes back unchanged.
 */
#include "core/second_start.hpp"

#include <gtest/gtest.h>

namespace mirtel::shell {
namespace {

using namespace std::string_literals;

TEST(SecondStart, IsWorkingDirectoryAndArgumentsSeparatedByNul) {
  // The s suffix keeps the embedded NULs, which a plain literal would cut off at the first one.
  EXPECT_EQ(encode({"/home/anna", {"--x", "file name"}}), "/home/anna\0--x\0file name"s);
  EXPECT_EQ(encode({"/home/anna", {}}), "/home/anna");
}

TEST(SecondStart, RoundTripsEveryShape) {
  const SecondStart cases[] = {
      {"/home/anna", {}}, {"/home/anna", {""}}, {"/w", {"a", "", "b c", "è✓"}},
      {"", {}},           {"", {"", ""}},
  };
  for (const auto& start : cases) EXPECT_EQ(decode_second_start(encode(start)), start);
}

}  // namespace
}  // namespace mirtel::shell
