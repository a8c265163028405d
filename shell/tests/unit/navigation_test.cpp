#include "core/navigation.hpp"

#include <gtest/gtest.h>

#include "core/security_policy.hpp"

namespace mirtel::shell {
namespace {

constexpr std::string_view kPage = "app://localhost";

TEST(Navigation, OnlyTheUsersClicksLeaveThePageAndNothingTakesItOver) {
  using enum NavigationSource;
  const struct {
    std::string_view uri;
    NavigationSource source;
    Navigation expected;
  } cases[] = {
      {"app://localhost/staff/42", user_link, Navigation::proceed},
      {"app://localhost", other, Navigation::proceed},
      {"app://localhost?x=1", other, Navigation::proceed},
      {"app://localhost.evil/", user_link, Navigation::refuse},
      {"app://localhost.evil/", other, Navigation::refuse},
      {"https://www.google.com/maps/search/?api=1&query=Via%20Roma", user_link,
       Navigation::open_in_browser},
      {"http://example.com/", user_link, Navigation::open_in_browser},
      {"mailto:anna@example.com", user_link, Navigation::open_in_browser},
      // A script, a form or a redirect never leaves, nor opens the browser.
      {"http://127.0.0.1:9/taken", other, Navigation::refuse},
      {"https://example.com/", other, Navigation::refuse},
      {"mailto:anna@example.com", other, Navigation::refuse},
      {"https://www.google.com.evil.example/", other, Navigation::refuse},
      // Frames load in place: the embedded map and its consent page.
      {"https://www.google.com/maps?q=Roma&output=embed", other, Navigation::proceed},
      {"https://consent.google.com/", other, Navigation::proceed},
      {"about:blank", other, Navigation::proceed},
      {"about:srcdoc", other, Navigation::proceed},
      {"blob:app://localhost/5a1c", other, Navigation::proceed},
      {"file:///home/anna/fattura.pdf", user_link, Navigation::refuse},
      {"file:///home/anna/fattura.pdf", other, Navigation::refuse},
      {"ftp://example.com/x", user_link, Navigation::refuse},
      {"tel:+39061234", user_link, Navigation::refuse},
      {"data:text/html,<h1>x</h1>", other, Navigation::refuse},
      {"javascript:alert(1)", other, Navigation::refuse},
      // New windows: web targets go to the browser, a blank one is the print
      // window, nothing of the application opens twice.
      {"https://example.com/", new_window, Navigation::open_in_browser},
      {"http://example.com/", new_window, Navigation::open_in_browser},
      {"about:blank", new_window, Navigation::open_blank_window},
      {"", new_window, Navigation::open_blank_window},
      {"app://localhost/staff/42", new_window, Navigation::refuse},
      {"blob:app://localhost/5a1c", new_window, Navigation::refuse},
      {"data:text/html,x", new_window, Navigation::refuse},
      {"file:///etc/passwd", new_window, Navigation::refuse},
  };
  for (const auto& c : cases) {
    // The source is printed as a number because the enum has no stream operator here.
    EXPECT_EQ(decide_navigation(c.uri, kPage, c.source, kFrameOrigins), c.expected)
        << c.uri << " from source " << static_cast<int>(c.source);
  }
}

TEST(Navigation, OnlyThePagesOwnDocumentsReplaceIt) {
  // Only URIs of the page's own origin may replace it. A blob of the page and about:blank may not,
  // though both load as frames.
  EXPECT_TRUE(may_replace_page("app://localhost/", kPage));
  EXPECT_TRUE(may_replace_page("app://localhost/staff/42?tab=1", kPage));
  for (const std::string_view uri :
       {"https://www.google.com/maps", "http://127.0.0.1:9/", "app://localhost.evil/",
        "blob:app://localhost/5a1c", "about:blank", "data:text/html,x", ""}) {
    EXPECT_FALSE(may_replace_page(uri, kPage)) << uri;
  }
}

}  // namespace
}  // namespace mirtel::shell
