#include "core/navigation.hpp"

#include <array>

namespace mirtel::shell {

namespace {

bool has_scheme(std::string_view uri, std::string_view scheme) {
  return uri.size() > scheme.size() && uri.substr(0, scheme.size()) == scheme;
}

bool belongs_to_page(std::string_view uri, std::string_view page_origin) {
  return uri.starts_with(page_origin) &&
         (uri.size() == page_origin.size() || uri[page_origin.size()] == '/' ||
          uri[page_origin.size()] == '?' || uri[page_origin.size()] == '#');
}

}  // namespace

Navigation decide_navigation(std::string_view uri, std::string_view page_origin,
                             bool leaves_by_user) {
  if (has_scheme(uri, "file:")) return Navigation::refuse;
  if (!leaves_by_user || uri.empty() || belongs_to_page(uri, page_origin)) {
    return Navigation::proceed;
  }
  for (const std::string_view web : {"https:", "http:", "mailto:"}) {
    if (has_scheme(uri, web)) return Navigation::open_in_browser;
  }
  // Documents the page makes itself: a blank window it writes into, its own blobs.
  for (const std::string_view own : {"about:blank", "blob:"}) {
    if (uri.starts_with(own)) return Navigation::proceed;
  }
  return Navigation::refuse;
}

}  // namespace mirtel::shell
