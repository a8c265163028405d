#pragma once

#include <string_view>

namespace mirtel::shell {

// What becomes of a navigation the page (or one of its frames) starts.
enum class Navigation {
  proceed,          // load it in place, or in a window of the program for a new window
  open_in_browser,  // a web or mail link: hand it to the user's browser
  refuse,           // never load it
};

// `leaves_by_user` is set for clicked links and for windows the page opens;
// other navigations (frames, redirects, scripts) stay where they happen.
// Local files are never loaded: a file dropped on the window would otherwise
// replace the page, and with it everything the user typed.
[[nodiscard]] Navigation decide_navigation(std::string_view uri, std::string_view page_origin,
                                           bool leaves_by_user);

}  // namespace mirtel::shell
