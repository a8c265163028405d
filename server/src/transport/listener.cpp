/*
 * Accepts one connection at a time on a strand and hands each socket to a new HTTP session, along
 * with a ConnectionSlot built from the shared counter open_. Before each accept it compares open_
 * with max_connections_; at the cap it polls on retry_timer_ instead, so new clients wait in the
 * listen queue. Failed accepts are retried on the same timer after a pause that doubles from
 * kFirstBackoff up to kLongestBackoff.
 */
#include "transport/listener.hpp"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <boost/asio/strand.hpp>
#include <functional>

#include "transport/http_session.hpp"

namespace mirtel::transport {
namespace net = boost::asio;
using tcp = net::ip::tcp;

namespace {

// Pauses after consecutive failures run 10, 20, 40, 80, 160, 320, 640, then 1000 ms (1280 capped)
// for each later one.
constexpr std::chrono::milliseconds kFirstBackoff{10};
constexpr std::chrono::milliseconds kLongestBackoff{1000};
// While at the cap, how often to look for a free slot.
constexpr std::chrono::milliseconds kCapPoll{20};

}  // namespace

// The timer uses the acceptor's strand, so accept and timer handlers never overlap and the failure
// fields need no lock.
Listener::Listener(net::io_context& context, const tcp::endpoint& endpoint, app::Api& api,
                   int max_connections)
    : context_(context),
      acceptor_(net::make_strand(context)),
      retry_timer_(acceptor_.get_executor()),
      api_(api),
      max_connections_(max_connections) {
  // These calls throw on failure, so an address that cannot be bound fails the constructor.
  acceptor_.open(endpoint.protocol());
  acceptor_.set_option(net::socket_base::reuse_address(true));
  acceptor_.bind(endpoint);
  acceptor_.listen(net::socket_base::max_listen_connections);
}

void Listener::do_accept() {
  if (open_->load() >= max_connections_) {
    // at_cap_logged_ keeps the warning to one line per stretch spent at the cap; it is cleared
    // once a slot frees.
    if (!at_cap_logged_) {
      spdlog::warn("{} connections open: new ones wait until one closes", max_connections_);
      at_cap_logged_ = true;
    }
    return wait_then_accept(kCapPoll);
  }
  at_cap_logged_ = false;
  // Each connection gets its own strand so sessions can run on different threads. shared_from_this
  // requires the Listener to be owned by a shared_ptr before run().
  acceptor_.async_accept(net::make_strand(context_),
                         std::bind_front(&Listener::on_accept, shared_from_this()));
}

void Listener::wait_then_accept(std::chrono::milliseconds delay) {
  retry_timer_.expires_after(delay);
  retry_timer_.async_wait([self = shared_from_this()](const boost::system::error_code& error) {
    if (!error) self->do_accept();
  });
}

void Listener::on_accept(const boost::system::error_code& error, tcp::socket socket) {
  // The acceptor was cancelled or closed: the loop ends here and nothing re-arms it.
  if (error == net::error::operation_aborted) return;
  if (error) {
    // Out of descriptors or memory the same failure comes back at once:
    // retrying at once would spin and fill the log.
    if (failures_++ == 0) {
      failing_since_ = std::chrono::steady_clock::now();
      spdlog::warn("accept failed: {}; retrying with a growing pause", error.message());
    }
    backoff_ = backoff_.count() == 0 ? kFirstBackoff : std::min(backoff_ * 2, kLongestBackoff);
    return wait_then_accept(backoff_);
  }
  if (failures_ > 0) {
    const auto lasted = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - failing_since_);
    spdlog::warn("accept works again after {} failures in {} ms", failures_, lasted.count());
    failures_ = 0;
    backoff_ = std::chrono::milliseconds(0);
  }
  // Answers and events are small and latency matters more than packet count.
  boost::system::error_code ignored;
  // A failure to set the option is ignored rather than dropping the connection.
  socket.set_option(tcp::no_delay(true), ignored);
  start_http_session(std::move(socket), api_, ConnectionSlot(open_));
  // Only one accept is ever pending: the next one starts after this socket has been handed on.
  do_accept();
}

}  // namespace mirtel::transport
