/*
 * Splits the stored target at its first '?' into path and query, without copying or decoding.
 */
#include "http/request.hpp"

namespace mirtel::http {

std::string_view Request::path() const {
  std::string_view view = target;
  return view.substr(0, view.find('?'));
}

std::string_view Request::query() const {
  std::string_view view = target;
  const auto mark = view.find('?');
  // No '?' gives an empty query, and so does "/a?".
  return mark == std::string_view::npos ? std::string_view{} : view.substr(mark + 1);
}

}  // namespace mirtel::http
