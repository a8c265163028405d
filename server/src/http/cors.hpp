#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "http/request.hpp"
#include "http/response.hpp"

namespace mirtel::http {

// Cross-origin access with credentials for the configured page origins only
// (never "*").
class CorsPolicy {
 public:
  explicit CorsPolicy(std::vector<std::string> origins) : origins_(std::move(origins)) {}

  bool allows(std::string_view origin) const;
  // Adds the response headers when the request comes from an allowed origin.
  void apply(const Request& request, Response& response) const;
  // The answer to an OPTIONS preflight request.
  Response preflight(const Request& request) const;

 private:
  std::vector<std::string> origins_;
};

}  // namespace mirtel::http
