/*
 * Declares an ordered header list that keeps duplicates and insertion order, plus the
 * case-insensitive name comparison it relies on.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mirtel::http {

// An ordered list of header fields with case-insensitive names.
class Headers {
 public:
  // Overwrites the first field with that name, else appends it.
  void set(std::string name, std::string value);
  // Appends even when the name already exists, as for a repeated Vary.
  void add(std::string name, std::string value);
  std::optional<std::string_view> find(std::string_view name) const;

  // Iterates name/value pairs in insertion order.
  auto begin() const { return fields_.begin(); }
  auto end() const { return fields_.end(); }

 private:
  std::vector<std::pair<std::string, std::string>> fields_;
};

bool iequals(std::string_view a, std::string_view b);

}  // namespace mirtel::http
