#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "http/request.hpp"

namespace mirtel::http {

// Which names a request may call this server by. A page served from another
// name that resolves to this machine (DNS rebinding) must not be answered:
// only the loopback names and the listen address with the port really
// listened on, and the public names the operator gave, are.
class HostPolicy {
 public:
  // Extra names: the listen address and the public names (any port).
  HostPolicy(std::string listen_host, std::vector<std::string> public_names);

  bool allows(const Request& request) const;

 private:
  std::string listen_host_;
  std::vector<std::string> public_names_;
};

// The Host header names localhost, 127.0.0.1 or [::1] with the port the
// request came in on.
bool is_loopback_host(const Request& request);

}  // namespace mirtel::http
