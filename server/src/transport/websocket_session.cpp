#include "transport/websocket_session.hpp"

#include <spdlog/spdlog.h>

#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <deque>
#include <memory>

namespace mirtel::transport {
namespace {

namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace net = boost::asio;
using tcp = net::ip::tcp;

// A client that does not keep up loses its queued events and gets one
// resync instead, which makes it reload everything.
constexpr std::size_t kMaxQueuedFrames = 256;
constexpr std::size_t kMaxIncomingMessage = 4096;

class WebsocketSession : public realtime::SocketSink,
                         public std::enable_shared_from_this<WebsocketSession> {
 public:
  WebsocketSession(tcp::socket&& socket, realtime::SocketIdentity identity, realtime::Hub& hub,
                   ConnectionSlot slot)
      : ws_(std::move(socket)),
        pulse_timer_(ws_.get_executor()),
        identity_(std::move(identity)),
        hub_(hub),
        slot_(std::move(slot)) {}

  ~WebsocketSession() override {
    if (attached_) hub_.detach(socket_id_);
  }

  void run(beast::http::request<beast::http::string_body> upgrade) {
    net::dispatch(ws_.get_executor(),
                  [self = shared_from_this(), upgrade = std::move(upgrade)]() mutable {
                    self->on_run(std::move(upgrade));
                  });
  }

  void send(std::shared_ptr<const std::string> frame) override {
    net::post(ws_.get_executor(), [self = shared_from_this(), frame = std::move(frame)]() mutable {
      self->on_send(std::move(frame));
    });
  }

  void close() override {
    net::post(ws_.get_executor(), [self = shared_from_this()] { self->on_close_requested(); });
  }

 private:
  void on_run(beast::http::request<beast::http::string_body> upgrade) {
    // An idle socket gets a ping after half the idle time and is dropped when
    // no pong comes back in the other half.
    websocket::stream_base::timeout timeout{};
    timeout.handshake_timeout = std::chrono::seconds(30);
    timeout.idle_timeout = std::chrono::seconds(40);
    timeout.keep_alive_pings = true;
    ws_.set_option(timeout);
    ws_.set_option(websocket::stream_base::decorator([](websocket::response_type& response) {
      response.set(beast::http::field::server, "mirtel-server");
    }));
    ws_.read_message_max(kMaxIncomingMessage);
    // Join the hub before the handshake answer goes out: once the client sees the
    // socket open, every later event must reach it. Frames wait until accepted.
    socket_id_ = hub_.attach(identity_.user_id, identity_.session_id, weak_from_this());
    attached_ = true;
    ws_.async_accept(upgrade,
                     beast::bind_front_handler(&WebsocketSession::on_accept, shared_from_this()));
  }

  void on_accept(beast::error_code error) {
    if (error) return finish();
    accepted_ = true;
    if (!queue_.empty()) {
      do_write();
    } else if (closing_) {
      return do_close();
    }
    schedule_pulse();
    do_read();
  }

  // The page cannot see protocol pings: a small text frame at a steady pace
  // tells it the connection is alive even when no event happens.
  void schedule_pulse() {
    pulse_timer_.expires_after(hub_.pulse_interval());
    pulse_timer_.async_wait(
        beast::bind_front_handler(&WebsocketSession::on_pulse, shared_from_this()));
  }

  void on_pulse(beast::error_code error) {
    if (error || finished_ || closing_) return;
    on_send(pulse_frame());
    schedule_pulse();
  }

  static std::shared_ptr<const std::string> pulse_frame() {
    static const auto frame = std::make_shared<const std::string>(realtime::pulse_frame());
    return frame;
  }

  // Clients send nothing the server acts on; reading keeps control frames
  // (pong, close) flowing.
  void do_read() {
    ws_.async_read(buffer_,
                   beast::bind_front_handler(&WebsocketSession::on_read, shared_from_this()));
  }

  void on_read(beast::error_code error, std::size_t /*bytes*/) {
    if (error) return finish();
    buffer_.consume(buffer_.size());
    do_read();
  }

  void on_send(std::shared_ptr<const std::string> frame) {
    if (finished_ || closing_) return;
    if (queue_.size() >= kMaxQueuedFrames) {
      // Keep the frame being written (the front); the rest is replaced.
      queue_.erase(queue_.begin() + 1, queue_.end());
      queue_.push_back(std::make_shared<const std::string>(realtime::resync_frame()));
      return;
    }
    queue_.push_back(std::move(frame));
    if (queue_.size() == 1 && accepted_) do_write();
  }

  void do_write() {
    ws_.text(true);
    ws_.async_write(net::buffer(*queue_.front()),
                    beast::bind_front_handler(&WebsocketSession::on_write, shared_from_this()));
  }

  void on_write(beast::error_code error, std::size_t /*bytes*/) {
    if (error) return finish();
    queue_.pop_front();
    if (closing_ && queue_.empty()) return do_close();
    if (!queue_.empty()) do_write();
  }

  void on_close_requested() {
    if (finished_ || closing_) return;
    closing_ = true;
    if (queue_.empty() && accepted_) do_close();
  }

  void do_close() {
    ws_.async_close(websocket::close_code::normal,
                    [self = shared_from_this()](beast::error_code) { self->finish(); });
  }

  void finish() {
    finished_ = true;
    pulse_timer_.cancel();
    if (attached_) {
      hub_.detach(socket_id_);
      attached_ = false;
    }
  }

  websocket::stream<beast::tcp_stream> ws_;
  net::steady_timer pulse_timer_;
  beast::flat_buffer buffer_;
  realtime::SocketIdentity identity_;
  realtime::Hub& hub_;
  realtime::Hub::SocketId socket_id_ = 0;
  bool attached_ = false;
  bool accepted_ = false;
  bool closing_ = false;
  bool finished_ = false;
  std::deque<std::shared_ptr<const std::string>> queue_;
  ConnectionSlot slot_;
};

}  // namespace

void start_websocket_session(tcp::socket socket,
                             beast::http::request<beast::http::string_body> upgrade,
                             realtime::SocketIdentity identity, realtime::Hub& hub,
                             ConnectionSlot slot) {
  std::make_shared<WebsocketSession>(std::move(socket), std::move(identity), hub, std::move(slot))
      ->run(std::move(upgrade));
}

}  // namespace mirtel::transport
