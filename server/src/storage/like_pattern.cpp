/*
 * Builds a LIKE pattern in which the text matches literally anywhere in a value.
 */
#include "storage/like_pattern.hpp"

namespace mirtel::storage {

std::string like_containing(std::string_view text) {
  std::string pattern;
  pattern.reserve(text.size() + 8);
  pattern += '%';
  for (const char c : text) {
    // Example: "50%_Off" becomes "%50!%!_off%", so '%' and '_' match only themselves.
    if (c == '%' || c == '_' || c == kLikeEscape) pattern += kLikeEscape;
    pattern += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  pattern += '%';
  return pattern;
}

}  // namespace mirtel::storage
