/*
 * Decides navigations with prefix tests on the URI text. has_scheme needs something after the
 * scheme. under_origin needs the origin to end at a path, query or fragment boundary.
 * decide_navigation refuses file: first, then applies the rules for the source. Whatever a
 * source's rules leave undecided is allowed only for blank, srcdoc and blob documents.
 */
#include "core/navigation.hpp"

namespace mirtel::shell {

namespace {

bool has_scheme(std::string_view uri, std::string_view scheme) {
  return uri.size() > scheme.size() && uri.substr(0, scheme.size()) == scheme;
}

// `uri` is `origin` itself or a path, query or fragment under it.
bool under_origin(std::string_view uri, std::string_view origin) {
  return !origin.empty() && uri.starts_with(origin) &&
         (uri.size() == origin.size() || uri[origin.size()] == '/' || uri[origin.size()] == '?' ||
          uri[origin.size()] == '#');
}

bool is_web(std::string_view uri) {
  return has_scheme(uri, "https:") || has_scheme(uri, "http:") || has_scheme(uri, "mailto:");
}

bool is_blank(std::string_view uri) {
  return uri.empty() || uri == "about:blank" || uri.starts_with("about:blank#") ||
         uri.starts_with("about:blank?");
}

}  // namespace

Navigation decide_navigation(std::string_view uri, std::string_view page_origin,
                             NavigationSource source,
                             std::span<const std::string_view> frame_origins) {
  if (has_scheme(uri, "file:")) return Navigation::refuse;
  switch (source) {
    case NavigationSource::new_window:
      if (is_blank(uri)) return Navigation::open_blank_window;
      // A new window is never used for a web page. http, https and mailto go to the browser, and
      // everything else is refused.
      return is_web(uri) ? Navigation::open_in_browser : Navigation::refuse;
    case NavigationSource::user_link:
      if (under_origin(uri, page_origin)) return Navigation::proceed;
      if (is_web(uri)) return Navigation::open_in_browser;
      // A clicked link that is neither the page's own nor a web link falls through to the blank,
      // srcdoc and blob check.
      break;
    case NavigationSource::other:
      if (under_origin(uri, page_origin)) return Navigation::proceed;
      // Frame origins are allowed only for navigations that are not user clicks.
      for (const auto origin : frame_origins) {
        if (under_origin(uri, origin)) return Navigation::proceed;
      }
      break;
  }
  // Documents the page makes itself: blank documents and frames, its blobs
  // (downloads). None of them can replace the page: see may_replace_page.
  if (is_blank(uri) || uri == "about:srcdoc" || has_scheme(uri, "blob:")) {
    return Navigation::proceed;
  }
  return Navigation::refuse;
}

bool may_replace_page(std::string_view uri, std::string_view page_origin) {
  return under_origin(uri, page_origin);
}

}  // namespace mirtel::shell
