#include "core/navigation.hpp"

#include <gtest/gtest.h>

namespace mirtel::shell {
namespace {

TEST(Navigation, KeepsThePageLeavesForTheBrowserAndNeverLoadsFiles) {
  constexpr std::string_view kPage = "app://localhost";
  const struct {
    std::string_view uri;
    bool leaves_by_user;
    Navigation expected;
  } cases[] = {
      {"app://localhost/staff/42", true, Navigation::proceed},
      {"app://localhost", true, Navigation::proceed},
      {"app://localhost?x=1", true, Navigation::proceed},
      {"app://localhost.evil/", true, Navigation::refuse},
      {"https://www.google.com/maps/search/?api=1&query=Via%20Roma", true,
       Navigation::open_in_browser},
      {"http://example.com/", true, Navigation::open_in_browser},
      {"mailto:anna@example.com", true, Navigation::open_in_browser},
      {"about:blank", true, Navigation::proceed},
      {"", true, Navigation::proceed},
      {"blob:app://localhost/5a1c", true, Navigation::proceed},
      {"file:///home/anna/fattura.pdf", true, Navigation::refuse},
      {"file:///home/anna/fattura.pdf", false, Navigation::refuse},
      {"ftp://example.com/x", true, Navigation::refuse},
      {"tel:+39061234", true, Navigation::refuse},
      // Frames load in place: the embedded map and its consent page.
      {"https://www.google.com/maps?q=Roma&output=embed", false, Navigation::proceed},
      {"https://consent.google.com/", false, Navigation::proceed},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(decide_navigation(c.uri, kPage, c.leaves_by_user), c.expected)
        << c.uri << (c.leaves_by_user ? " (by the user)" : "");
  }
}

}  // namespace
}  // namespace mirtel::shell
