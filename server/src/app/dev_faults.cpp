/*
 * Keeps a mutex-guarded list of pending faults; add stores paths without the API prefix and take
 * matches the first pending fault and removes it.
 */
#include "app/dev_faults.hpp"

#include <algorithm>

namespace mirtel::app {
namespace {

constexpr std::string_view kPrefix = "/api/v1";

std::string_view without_prefix(std::string_view path) {
  // The prefix is stripped only at a path-segment boundary, so "/api/v1x" stays as it is.
  if (path.starts_with(kPrefix) && (path.size() == kPrefix.size() || path[kPrefix.size()] == '/')) {
    path.remove_prefix(kPrefix.size());
  }
  return path;
}

}  // namespace

void DevFaults::add(std::optional<http::Method> method, std::string_view path) {
  const std::lock_guard lock(mutex_);
  faults_.push_back({method, std::string(without_prefix(path))});
}

bool DevFaults::take(http::Method method, std::string_view path) {
  const std::lock_guard lock(mutex_);
  const auto target = without_prefix(path);
  // A fault added with no method matches every method on its path.
  const auto found = std::ranges::find_if(faults_, [&](const Fault& fault) {
    return fault.path == target && (!fault.method || *fault.method == method);
  });
  if (found == faults_.end()) return false;
  // Each take uses up one fault, so adding the same path twice loses two answers.
  faults_.erase(found);
  return true;
}

}  // namespace mirtel::app
