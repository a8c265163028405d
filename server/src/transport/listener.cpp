#include "transport/listener.hpp"

#include <spdlog/spdlog.h>

#include <boost/asio/strand.hpp>
#include <functional>

#include "transport/http_session.hpp"

namespace mirtel::transport {
namespace net = boost::asio;
using tcp = net::ip::tcp;

Listener::Listener(net::io_context& context, const tcp::endpoint& endpoint, app::Api& api)
    : context_(context), acceptor_(net::make_strand(context)), api_(api) {
  acceptor_.open(endpoint.protocol());
  acceptor_.set_option(net::socket_base::reuse_address(true));
  acceptor_.bind(endpoint);
  acceptor_.listen(net::socket_base::max_listen_connections);
}

void Listener::do_accept() {
  acceptor_.async_accept(net::make_strand(context_),
                         std::bind_front(&Listener::on_accept, shared_from_this()));
}

void Listener::on_accept(const boost::system::error_code& error, tcp::socket socket) {
  if (error) {
    spdlog::warn("accept failed: {}", error.message());
  } else {
    // Answers and events are small and latency matters more than packet count.
    boost::system::error_code ignored;
    socket.set_option(tcp::no_delay(true), ignored);
    start_http_session(std::move(socket), api_);
  }
  do_accept();
}

}  // namespace mirtel::transport
