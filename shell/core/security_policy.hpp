#pragma once

#include <array>
#include <string>
#include <string_view>

namespace mirtel::shell {

// The sites the page may show in a frame: the map provider's main site, its
// maps site and its consent site.
inline constexpr std::array<std::string_view, 3> kFrameOrigins{
    "https://www.google.com", "https://maps.google.com", "https://consent.google.com"};

// The WebSocket origin on the same host: ws:// for http://, wss:// for
// https://; empty for any other scheme.
[[nodiscard]] std::string websocket_origin(std::string_view http_origin);

// The content security policy of the page served from the asset table. The
// page may talk to itself, to the shell's IPC origin and to the ERP server
// over HTTP(S) and WebSocket, frame only the map providers, and send forms
// nowhere but to itself.
[[nodiscard]] std::string production_policy(std::string_view api_origin,
                                            std::string_view ipc_origin);

// The policy of a development build, whose page comes from the development
// server and may use inline and evaluated scripts (hot reload).
[[nodiscard]] std::string development_policy(std::string_view dev_server_origin,
                                             std::string_view api_origin,
                                             std::string_view ipc_origin);

}  // namespace mirtel::shell
