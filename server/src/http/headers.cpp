/*
 * Implements the header list. set overwrites the first field whose name matches case-insensitively
 * or appends a new one, add always appends, and find returns the first match.
 */
#include "http/headers.hpp"

#include <algorithm>

namespace mirtel::http {

// Only ASCII A–Z are folded, and lengths must be equal, so "Host" and "hos" differ.
bool iequals(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return lower(x) == lower(y);
  });
}

void Headers::set(std::string name, std::string value) {
  for (auto& field : fields_) {
    // Only the first match changes; duplicates appended later by add keep their values.
    if (iequals(field.first, name)) {
      field.second = std::move(value);
      return;
    }
  }
  add(std::move(name), std::move(value));
}

void Headers::add(std::string name, std::string value) {
  fields_.emplace_back(std::move(name), std::move(value));
}

std::optional<std::string_view> Headers::find(std::string_view name) const {
  for (const auto& field : fields_) {
    // The view points into the stored string, so a later set or add can invalidate it.
    if (iequals(field.first, name)) return field.second;
  }
  return std::nullopt;
}

}  // namespace mirtel::http
