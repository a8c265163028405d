#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <memory>

#include "app/api.hpp"

namespace mirtel::transport {

// Accepts TCP connections and starts an HTTP session for each.
class Listener : public std::enable_shared_from_this<Listener> {
 public:
  Listener(boost::asio::io_context& context, const boost::asio::ip::tcp::endpoint& endpoint,
           app::Api& api);

  void run() { do_accept(); }
  boost::asio::ip::tcp::endpoint local_endpoint() const { return acceptor_.local_endpoint(); }

 private:
  void do_accept();
  void on_accept(const boost::system::error_code& error, boost::asio::ip::tcp::socket socket);

  boost::asio::io_context& context_;
  boost::asio::ip::tcp::acceptor acceptor_;
  app::Api& api_;
};

}  // namespace mirtel::transport
