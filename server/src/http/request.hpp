#pragma once

#include <string>

#include "http/headers.hpp"
#include "http/method.hpp"

namespace mirtel::http {

// One HTTP request as the transport hands it to the application.
struct Request {
  Method method = Method::kGet;
  std::string target;  // as sent: path and query, still percent-encoded
  Headers headers;
  std::string body;
  std::string remote_address;
  unsigned local_port = 0;  // the port the connection came in on

  // The target split at the first '?'.
  std::string_view path() const;
  std::string_view query() const;
};

}  // namespace mirtel::http
