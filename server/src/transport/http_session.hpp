#pragma once

#include <boost/asio/ip/tcp.hpp>

#include "app/api.hpp"
#include "transport/connection_slot.hpp"

namespace mirtel::transport {

// Serves one TCP connection: HTTP/1.1 requests with keep-alive, or the
// upgrade to the realtime WebSocket.
void start_http_session(boost::asio::ip::tcp::socket socket, app::Api& api, ConnectionSlot slot);

}  // namespace mirtel::transport
