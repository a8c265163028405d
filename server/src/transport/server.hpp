#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/api.hpp"

namespace mirtel::transport {

struct ServerConfig {
  std::string host;        // an IP address literal
  std::uint16_t port = 0;  // 0 picks a free port
  unsigned threads = 1;
  int max_connections = 2000;
};

// Called once the socket accepts connections, with the address really bound.
using ListeningCallback = std::function<void(const std::string& url)>;

// Serves HTTP and the realtime WebSocket until SIGINT or SIGTERM. Throws when
// the address cannot be bound.
void run_server(app::Api& api, const ServerConfig& config, const ListeningCallback& on_listening);

}  // namespace mirtel::transport
