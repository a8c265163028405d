/*
 * Matches request paths against registered patterns. Each RoutePattern splits its text once into
 * literal and {name} segments and throws on a malformed pattern. match compares segment counts and
 * literals exactly and percent-decodes parameter values into PathParams. Router::find tries every
 * route in registration order, gathering the methods of all matching patterns and keeping the
 * first route whose method also matches.
 */
#include "http/router.hpp"

#include <algorithm>
#include <stdexcept>

#include "http/url.hpp"

namespace mirtel::http {

void PathParams::add(std::string name, std::string value) {
  values_.emplace_back(std::move(name), std::move(value));
}

const std::string* PathParams::find(std::string_view name) const {
  for (const auto& [key, value] : values_) {
    // The first entry with the name wins.
    if (key == name) return &value;
  }
  return nullptr;
}

RoutePattern::RoutePattern(std::string_view pattern) : text_(pattern) {
  // A bad pattern throws at construction, that is, when Router::add is called.
  if (pattern.empty() || pattern.front() != '/') {
    throw std::invalid_argument("route pattern must start with '/': " + text_);
  }
  for (const auto segment : split_path(pattern)) {
    // Any empty segment split_path yields is refused.
    if (segment.empty()) throw std::invalid_argument("empty segment in route pattern: " + text_);
    if (segment.front() == '{') {
      // At least "{x}": a name of one or more characters between braces.
      if (segment.size() < 3 || segment.back() != '}') {
        throw std::invalid_argument("malformed parameter in route pattern: " + text_);
      }
      // A parameter segment stores its name without the braces.
      segments_.push_back({std::string(segment.substr(1, segment.size() - 2)), true});
    } else {
      segments_.push_back({std::string(segment), false});
    }
  }
}

std::optional<PathParams> RoutePattern::match(const std::vector<std::string_view>& segments) const {
  // A count mismatch fails at once, so "/a/{id}" does not match "/a/1/b".
  if (segments.size() != segments_.size()) return std::nullopt;
  PathParams params;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    const auto& expected = segments_[i];
    if (!expected.is_param) {
      // Literals compare against the raw, still-encoded text.
      if (segments[i] != expected.text) return std::nullopt;
      continue;
    }
    auto value = percent_decode(segments[i]);
    // A segment that fails to decode, or decodes to an empty string, makes the route not match.
    if (!value || value->empty()) return std::nullopt;
    params.add(expected.text, std::move(*value));
  }
  return params;
}

bool RoutePattern::starts_with_param(std::string_view literal, std::string_view param) const {
  // E.g. a pattern starting "/companies/{companyId}" gives true for ("companies", "companyId").
  return segments_.size() >= 2 && !segments_[0].is_param && segments_[0].text == literal &&
         segments_[1].is_param && segments_[1].text == param;
}

std::size_t Router::add(Method method, std::string_view pattern) {
  routes_.push_back({method, RoutePattern(pattern)});
  // The returned index is what find reports in RouteLookup::index and what pattern() accepts.
  return routes_.size() - 1;
}

RouteLookup Router::find(Method method, std::string_view path) const {
  RouteLookup lookup;
  const auto segments = split_path(path);
  for (std::size_t i = 0; i < routes_.size(); ++i) {
    auto params = routes_[i].pattern.match(segments);
    if (!params) continue;
    // Each method is listed once, in the order its first matching route was registered.
    if (std::ranges::find(lookup.allowed, routes_[i].method) == lookup.allowed.end()) {
      lookup.allowed.push_back(routes_[i].method);
    }
    // Only the first route with this method is kept; later matches still add to allowed. No index
    // with a non-empty allowed means the path exists under other methods.
    if (routes_[i].method == method && !lookup.index) {
      lookup.index = i;
      lookup.params = std::move(*params);
    }
  }
  return lookup;
}

}  // namespace mirtel::http
