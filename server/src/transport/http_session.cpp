#include "transport/http_session.hpp"

#include <spdlog/spdlog.h>

#include <array>
#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket/rfc6455.hpp>
#include <chrono>
#include <iterator>
#include <memory>
#include <optional>
#include <string_view>
#include <variant>

#include "transport/websocket_session.hpp"

namespace mirtel::transport {
namespace {

namespace beast = boost::beast;
namespace bhttp = beast::http;
namespace net = boost::asio;
using tcp = net::ip::tcp;

constexpr auto kReadTimeout = std::chrono::seconds(30);
constexpr auto kDrainTimeout = std::chrono::seconds(5);
constexpr std::size_t kHeaderLimit = 16 * 1024;
constexpr std::size_t kDrainLimit = 64 * 1024 * 1024;
constexpr std::size_t kBodyReadSize = 64 * 1024;

bool is_parse_error(const beast::error_code& error) {
  return error && error.category() == bhttp::make_error_code(bhttp::error::bad_target).category() &&
         error != bhttp::error::end_of_stream && error != bhttp::error::partial_message;
}

http::Request to_request(bhttp::request<bhttp::string_body>&& message,
                         const std::string& remote_address, unsigned local_port) {
  http::Request request;
  request.method = http::method_from_string(message.method_string());
  request.target = std::string(message.target());
  for (const auto& field : message) {
    request.headers.add(std::string(field.name_string()), std::string(field.value()));
  }
  request.body = std::move(message.body());
  request.remote_address = remote_address;
  request.local_port = local_port;
  return request;
}

// A body is framed by Content-Length or by "Transfer-Encoding: chunked" alone.
// Any other transfer coding cannot be read, and taking such a request as one
// without body would run its body as the next request: refused, and the
// connection closed.
bool has_plain_framing(const bhttp::request_parser<bhttp::string_body>::value_type& header) {
  const auto [first, last] = header.equal_range(bhttp::field::transfer_encoding);
  if (first == last) return true;
  if (std::next(first) != last || header.version() < 11 ||
      header.find(bhttp::field::content_length) != header.end()) {
    return false;
  }
  auto value = first->value();
  while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
  while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
  return beast::iequals(value, "chunked");
}

constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";

// An HTTP/1.1 request whose client waits for an interim "100 Continue" before
// it sends the body.
bool expects_continue(const bhttp::request_parser<bhttp::string_body>::value_type& header) {
  if (header.version() < 11) return false;
  const auto expect = header.find(bhttp::field::expect);
  return expect != header.end() && beast::iequals(expect->value(), "100-continue");
}

bhttp::message_generator to_message(http::Response&& response, unsigned version, bool keep_alive,
                                    bool head) {
  bhttp::response<bhttp::string_body> message{static_cast<bhttp::status>(response.status), version};
  for (const auto& [name, value] : response.headers) message.insert(name, value);
  message.set(bhttp::field::server, "mirtel-server");
  message.keep_alive(keep_alive && !response.close_connection);
  if (head) {
    message.content_length(response.body.size());
  } else {
    message.body() = std::move(response.body);
    message.prepare_payload();
  }
  return bhttp::message_generator(std::move(message));
}

class HttpSession : public std::enable_shared_from_this<HttpSession> {
 public:
  HttpSession(tcp::socket&& socket, app::Api& api, ConnectionSlot slot)
      : stream_(std::move(socket)), api_(api), slot_(std::move(slot)) {
    boost::system::error_code error;
    const auto remote = stream_.socket().remote_endpoint(error);
    if (!error) remote_address_ = remote.address().to_string();
    const auto local = stream_.socket().local_endpoint(error);
    if (!error) local_port_ = local.port();
  }

  void run() {
    net::dispatch(stream_.get_executor(),
                  beast::bind_front_handler(&HttpSession::do_read, shared_from_this()));
  }

 private:
  void do_read() {
    parser_.emplace();
    parser_->header_limit(kHeaderLimit);
    parser_->body_limit(app::Api::largest_body_limit());
    stream_.expires_after(kReadTimeout);
    bhttp::async_read_header(
        stream_, buffer_, *parser_,
        beast::bind_front_handler(&HttpSession::on_header, shared_from_this()));
  }

  void on_header(beast::error_code error, std::size_t /*bytes*/) {
    if (error == bhttp::error::end_of_stream) return do_close();
    if (error == bhttp::error::body_limit) return refuse(413, app::kBodyTooLarge);
    if (error == bhttp::error::header_limit)
      return refuse(431, "Intestazioni della richiesta troppo grandi.");
    if (is_parse_error(error)) return refuse(400, "Richiesta HTTP non valida.");
    if (error) return;
    const auto& header = parser_->get();
    if (!has_plain_framing(header)) return refuse(400, "Richiesta HTTP non valida.");
    limit_ = api_.body_limit(http::method_from_string(header.method_string()), header.target());
    if (const auto length = parser_->content_length(); length && *length > limit_.bytes) {
      return refuse(413, limit_.too_large);
    }
    parser_->body_limit(limit_.bytes);
    if (parser_->is_done()) return handle_request();
    if (expects_continue(header)) {
      // The client holds the body back until told to send it (curl waits a
      // whole second otherwise): the request passed the checks its headers allow.
      return net::async_write(
          stream_, net::buffer(kContinue),
          beast::bind_front_handler(&HttpSession::on_continue, shared_from_this()));
    }
    read_body();
  }

  void on_continue(beast::error_code error, std::size_t /*bytes*/) {
    if (error) return;
    read_body();
  }

  void read_body() {
    // Beast reads as much as the buffer has room for, at most 64 KB at a time:
    // with the few hundred bytes the headers needed, a 10 MB body took
    // twenty thousand reads. A body of some size gets a buffer of the most
    // Beast takes in one read.
    if (const auto length = parser_->content_length(); !length || *length > kHeaderLimit) {
      buffer_.reserve(kBodyReadSize);
    }
    bhttp::async_read(stream_, buffer_, *parser_,
                      beast::bind_front_handler(&HttpSession::on_read, shared_from_this()));
  }

  void on_read(beast::error_code error, std::size_t /*bytes*/) {
    if (error == bhttp::error::body_limit) return refuse(413, limit_.too_large);
    if (is_parse_error(error)) return refuse(400, "Richiesta HTTP non valida.");
    if (error) return;
    handle_request();
  }

  void handle_request() {
    // The large buffer of a large body is not kept for the requests that follow.
    if (buffer_.capacity() > kHeaderLimit) buffer_.shrink_to_fit();
    auto message = parser_->release();
    const auto version = message.version();
    const bool keep_alive = message.keep_alive();
    if (beast::websocket::is_upgrade(message)) {
      http::Request request =
          to_request(bhttp::request<bhttp::string_body>(message), remote_address_, local_port_);
      auto opened = api_.open_socket(request);
      if (auto* identity = std::get_if<realtime::SocketIdentity>(&opened)) {
        stream_.expires_never();
        start_websocket_session(stream_.release_socket(), std::move(message), std::move(*identity),
                                api_.hub(), std::move(slot_));
        return;
      }
      auto refusal = std::get<http::Response>(std::move(opened));
      refusal.close_connection = true;
      return send(to_message(std::move(refusal), version, false, false), false);
    }
    http::Request request = to_request(std::move(message), remote_address_, local_port_);
    const bool head = request.method == http::Method::kHead;
    // An answer given later (after argon2 work) comes back to this
    // connection's strand; the connection reads nothing meanwhile.
    auto later = [self = shared_from_this(), version, keep_alive, head](http::Response response) {
      net::post(self->stream_.get_executor(),
                [self, response = std::move(response), version, keep_alive, head]() mutable {
                  self->send(to_message(std::move(response), version, keep_alive, head), false);
                });
    };
    if (auto answer = api_.handle(request, later)) {
      send(to_message(std::move(*answer), version, keep_alive, head), false);
    }
  }

  // Answers and closes the connection without reading the rest of the request.
  void refuse(int status, std::string_view message) {
    auto response = http::error_response(status, message);
    response.close_connection = true;
    send(to_message(std::move(response), 11, false, false), true);
  }

  void send(bhttp::message_generator&& message, bool drain_after) {
    const bool keep_alive = message.keep_alive();
    beast::async_write(stream_, std::move(message),
                       beast::bind_front_handler(&HttpSession::on_write, shared_from_this(),
                                                 keep_alive, drain_after));
  }

  void on_write(bool keep_alive, bool drain_after, beast::error_code error, std::size_t /*bytes*/) {
    if (error) return;
    if (drain_after) return do_drain();
    if (!keep_alive) return do_close();
    do_read();
  }

  // After refusing a request whose body was not read, read and discard what
  // the client still sends before closing, so that closing does not reset
  // the connection before the client has read the answer.
  void do_drain() {
    boost::system::error_code ignored;
    stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
    stream_.expires_after(kDrainTimeout);
    stream_.async_read_some(net::buffer(drain_buffer_),
                            beast::bind_front_handler(&HttpSession::on_drain, shared_from_this()));
  }

  void on_drain(beast::error_code error, std::size_t bytes) {
    drained_ += bytes;
    if (error || drained_ > kDrainLimit) return;
    stream_.async_read_some(net::buffer(drain_buffer_),
                            beast::bind_front_handler(&HttpSession::on_drain, shared_from_this()));
  }

  void do_close() {
    boost::system::error_code ignored;
    stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
  }

  beast::tcp_stream stream_;
  beast::flat_buffer buffer_;
  std::optional<bhttp::request_parser<bhttp::string_body>> parser_;
  app::BodyLimit limit_;  // of the request being read
  app::Api& api_;
  std::string remote_address_;
  unsigned local_port_ = 0;
  std::array<char, 16 * 1024> drain_buffer_{};
  std::size_t drained_ = 0;
  ConnectionSlot slot_;
};

}  // namespace

void start_http_session(tcp::socket socket, app::Api& api, ConnectionSlot slot) {
  std::make_shared<HttpSession>(std::move(socket), api, std::move(slot))->run();
}

}  // namespace mirtel::transport
