#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "http/method.hpp"

namespace mirtel::http {

// Values of the {name} segments of a matched path, percent-decoded.
class PathParams {
 public:
  void add(std::string name, std::string value);
  // nullptr when the route has no such parameter.
  const std::string* find(std::string_view name) const;

 private:
  std::vector<std::pair<std::string, std::string>> values_;
};

// A path pattern such as "/companies/{companyId}/notifications/{id}".
class RoutePattern {
 public:
  explicit RoutePattern(std::string_view pattern);

  // Matches raw (still encoded) path segments; a parameter must decode to a
  // non-empty value.
  std::optional<PathParams> match(const std::vector<std::string_view>& segments) const;
  bool starts_with_param(std::string_view literal, std::string_view param) const;
  const std::string& text() const { return text_; }

 private:
  struct Segment {
    std::string text;
    bool is_param = false;
  };
  std::string text_;
  std::vector<Segment> segments_;
};

struct RouteLookup {
  std::optional<std::size_t> index;  // the matched route, in order of registration
  PathParams params;
  std::vector<Method> allowed;  // methods of routes whose pattern matched (for 405)
};

// Maps method and path to the index of the first registered route that
// matches them.
class Router {
 public:
  std::size_t add(Method method, std::string_view pattern);
  const RoutePattern& pattern(std::size_t index) const { return routes_.at(index).pattern; }
  RouteLookup find(Method method, std::string_view path) const;

 private:
  struct Entry {
    Method method;
    RoutePattern pattern;
  };
  std::vector<Entry> routes_;
};

}  // namespace mirtel::http
