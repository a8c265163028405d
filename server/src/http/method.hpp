#pragma once

#include <string_view>

namespace mirtel::http {

enum class Method { kGet, kHead, kPost, kPut, kPatch, kDelete, kOptions, kOther };

Method method_from_string(std::string_view text);
std::string_view to_string(Method method);

// Methods whose request may change stored data.
inline bool is_write(Method method) {
  return method != Method::kGet && method != Method::kHead && method != Method::kOptions;
}

}  // namespace mirtel::http
