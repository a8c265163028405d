/*
 * Checks that append_instant writes each instant, including negative and far-future ones, as the
 * quoted string format_instant gives, and that append_optional_instant writes null for no instant.
 */
#include "common/json_text.hpp"

#include <gtest/gtest.h>

#include <string>

#include "common/instant.hpp"

namespace mirtel::json_text {
namespace {

TEST(JsonText, InstantsAreWrittenAsFormatInstantWritesThem) {
  for (const Millis instant : {Millis{0}, Millis{-1}, Millis{951782400000} /* 2000-02-29 */,
                               Millis{1772409600123}, Millis{253402300799999} /* 9999 */,
                               Millis{253402300800000} /* 10000 */, Millis{-62167219200001}}) {
    std::string out;
    append_instant(out, instant);
    EXPECT_EQ(out, '"' + format_instant(instant) + '"') << instant;
  }
  std::string out;
  append_optional_instant(out, std::nullopt);
  EXPECT_EQ(out, "null");
}

}  // namespace
}  // namespace mirtel::json_text
