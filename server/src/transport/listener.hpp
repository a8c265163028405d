#pragma once

#include <atomic>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <memory>

#include "app/api.hpp"

namespace mirtel::transport {

// Accepts TCP connections and starts an HTTP session for each, at most
// max_connections at a time: at the cap it stops accepting (new clients wait
// in the listen queue) until a connection closes. When accept fails (out of
// file descriptors, say) it waits before trying again, longer at each
// further failure, and logs one line when the failures start and one when
// they end.
class Listener : public std::enable_shared_from_this<Listener> {
 public:
  Listener(boost::asio::io_context& context, const boost::asio::ip::tcp::endpoint& endpoint,
           app::Api& api, int max_connections);

  void run() { do_accept(); }
  boost::asio::ip::tcp::endpoint local_endpoint() const { return acceptor_.local_endpoint(); }

 private:
  void do_accept();
  void on_accept(const boost::system::error_code& error, boost::asio::ip::tcp::socket socket);
  void wait_then_accept(std::chrono::milliseconds delay);

  boost::asio::io_context& context_;
  boost::asio::ip::tcp::acceptor acceptor_;
  boost::asio::steady_timer retry_timer_;
  app::Api& api_;
  int max_connections_;
  std::shared_ptr<std::atomic<int>> open_ = std::make_shared<std::atomic<int>>(0);
  // The current burst of accept failures.
  int failures_ = 0;
  std::chrono::steady_clock::time_point failing_since_;
  std::chrono::milliseconds backoff_{0};
  bool at_cap_logged_ = false;
};

}  // namespace mirtel::transport
