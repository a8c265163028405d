#pragma once

#include <span>
#include <string_view>

namespace mirtel::shell {

// What starts a navigation.
enum class NavigationSource {
  user_link,   // the user clicked a link (a real click, not a script's)
  other,       // scripts, forms, redirects, meta refresh, frames loading
  new_window,  // the page asks for a window of its own
};

// What becomes of it.
enum class Navigation {
  proceed,            // load it where it was asked for
  open_in_browser,    // a web or mail link: hand it to the user's browser
  open_blank_window,  // a blank window the page writes into (printable receipts)
  refuse,             // never load it
};

// Decides a navigation of the page or of one of its frames. Only a click of
// the user leaves for the browser; nothing else may take the page to another
// site. The only web sites loaded in place are `frame_origins`, the origins
// the page may frame (the security policy refuses them to the page itself).
// Local files are never loaded: a file dropped on the window would otherwise
// replace the page, and with it everything the user typed. The page gets a new
// window only for a blank document.
[[nodiscard]] Navigation decide_navigation(std::string_view uri, std::string_view page_origin,
                                           NavigationSource source,
                                           std::span<const std::string_view> frame_origins);

// Whether a document arriving in the window's top frame may replace the
// page: only the page's own documents may. Anything else (a map site reached
// by a script, a redirect elsewhere) is refused before it is shown.
[[nodiscard]] bool may_replace_page(std::string_view uri, std::string_view page_origin);

}  // namespace mirtel::shell
