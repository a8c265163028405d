/*
 * Builds content security policy strings as directives joined by "; ", all sharing one tail of
 * image, style and font sources. The production policy frames only kFrameOrigins and forbids
 * inline scripts. The development policy also admits the development server and its WebSocket
 * origin, and allows inline and evaluated scripts.
 */
#include "core/security_policy.hpp"

#include <initializer_list>

namespace mirtel::shell {

namespace {

constexpr std::string_view kCommonTail =
    "img-src 'self' data: blob:; style-src 'self' 'unsafe-inline'; font-src 'self' data:; ";
// "name a b c" without empty sources.
std::string directive(std::string_view name, std::initializer_list<std::string_view> sources) {
  std::string text(name);
  for (const auto source : sources) {
    // Skipping empty sources lets callers pass an empty origin, such as one websocket_origin could
    // not convert, without leaving a stray space.
    if (source.empty()) continue;
    text += ' ';
    text += source;
  }
  return text;
}

}  // namespace

std::string websocket_origin(std::string_view http_origin) {
  if (http_origin.starts_with("https://")) return "wss://" + std::string(http_origin.substr(8));
  if (http_origin.starts_with("http://")) return "ws://" + std::string(http_origin.substr(7));
  return {};
}

std::string production_policy(std::string_view api_origin, std::string_view ipc_origin) {
  const auto socket_origin = websocket_origin(api_origin);
  std::string policy = "default-src 'self'; ";
  policy += directive("connect-src", {"'self'", "ipc:", ipc_origin, api_origin, socket_origin});
  policy += "; ";
  policy += kCommonTail;
  policy += "script-src 'self'; ";
  policy += "frame-src";
  // kFrameOrigins has no empty entries, so they are appended without going through directive().
  for (const auto origin : kFrameOrigins) {
    policy += ' ';
    policy += origin;
  }
  policy += "; object-src 'none'; base-uri 'self'; form-action 'self'";
  return policy;
}

std::string development_policy(std::string_view dev_server_origin, std::string_view api_origin,
                               std::string_view ipc_origin) {
  const auto dev_socket_origin = websocket_origin(dev_server_origin);
  std::string policy = directive("default-src", {"'self'", dev_server_origin});
  policy += "; ";
  policy += directive("connect-src", {"'self'", "ipc:", ipc_origin, dev_server_origin,
                                      dev_socket_origin, api_origin});
  policy += "; ";
  policy += kCommonTail;
  policy +=
      "script-src 'self' 'unsafe-inline' 'unsafe-eval'; object-src 'none'; base-uri 'self'; "
      "form-action 'self'";
  return policy;
}

}  // namespace mirtel::shell
