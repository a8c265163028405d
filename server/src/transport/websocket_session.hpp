#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>

#include "realtime/hub.hpp"
#include "realtime/ticket_store.hpp"
#include "transport/connection_slot.hpp"

namespace mirtel::transport {

// Accepts the upgrade request and keeps the realtime socket of one signed-in
// user open: server-to-client text frames only (events, resync and a
// periodic pulse), kept alive with pings.
void start_websocket_session(boost::asio::ip::tcp::socket socket,
                             boost::beast::http::request<boost::beast::http::string_body> upgrade,
                             realtime::SocketIdentity identity, realtime::Hub& hub,
                             ConnectionSlot slot);

}  // namespace mirtel::transport
