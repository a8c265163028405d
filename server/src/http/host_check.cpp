/*
 * Decides whether a request's Host header names this server. parse_host splits the header into a
 * lower-cased name and an optional port. HostPolicy accepts public names on any port, and accepts
 * loopback names and the listen address only when the port equals the connection's local port.
 * is_loopback_host applies the loopback half alone. A missing or unparsable Host header refuses
 * the request.
 */
#include "http/host_check.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

#include "http/headers.hpp"

namespace mirtel::http {
namespace {

struct HostName {
  std::string name;  // lower case; an IPv6 literal keeps its brackets
  std::optional<unsigned> port;
};

std::string lower(std::string_view text) {
  std::string result(text);
  std::ranges::transform(result, result.begin(), [](unsigned char c) {
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  });
  return result;
}

std::optional<HostName> parse_host(std::string_view value) {
  if (value.empty()) return std::nullopt;
  std::string_view name = value;
  std::string_view port;
  // A bracketed IPv6 literal keeps its inner colons; only text after ']' may be a port, so
  // "[::1]:8080" gives "[::1]" and 8080.
  if (value.front() == '[') {
    const auto close = value.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    name = value.substr(0, close + 1);
    const auto rest = value.substr(close + 1);
    if (!rest.empty()) {
      if (rest.front() != ':') return std::nullopt;
      port = rest.substr(1);
    }
  } else if (const auto colon = value.rfind(':'); colon != std::string_view::npos) {
    name = value.substr(0, colon);
    port = value.substr(colon + 1);
  }
  if (name.empty()) return std::nullopt;
  HostName host{lower(name), std::nullopt};
  // A trailing colon with no digits ("host:") still goes through from_chars, which fails on an
  // empty range, so the header is refused.
  if (!port.empty() || value.ends_with(':')) {
    unsigned number = 0;
    const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), number);
    // Trailing text such as "80x", overflow, or a value above 65535 all refuse the header.
    if (error != std::errc{} || end != port.data() + port.size() || number > 65535) {
      return std::nullopt;
    }
    host.port = number;
  }
  return host;
}

std::optional<HostName> host_of(const Request& request) {
  const auto header = request.headers.find("Host");
  if (!header) return std::nullopt;
  return parse_host(*header);
}

bool on_own_port(const HostName& host, const Request& request) {
  // With no port in the header, 80 is assumed, so a bare "localhost" passes only on a connection
  // to port 80.
  return host.port.value_or(80) == request.local_port;
}

bool is_loopback_name(std::string_view name) {
  constexpr std::array<std::string_view, 3> kNames{"localhost", "127.0.0.1", "[::1]"};
  return std::ranges::find(kNames, name) != kNames.end();
}

}  // namespace

HostPolicy::HostPolicy(std::string listen_host, std::vector<std::string> public_names)
    : listen_host_(lower(listen_host.find(':') != std::string::npos && !listen_host.starts_with("[")
                             ? "[" + listen_host + "]"
                             : listen_host)) {
  for (const auto& name : public_names) public_names_.push_back(lower(name));
}

bool HostPolicy::allows(const Request& request) const {
  const auto host = host_of(request);
  if (!host) return false;
  // Public names pass on any port, before the port check below.
  if (std::ranges::find(public_names_, host->name) != public_names_.end()) return true;
  return (is_loopback_name(host->name) || host->name == listen_host_) &&
         on_own_port(*host, request);
}

bool is_loopback_host(const Request& request) {
  const auto host = host_of(request);
  return host && is_loopback_name(host->name) && on_own_port(*host, request);
}

}  // namespace mirtel::http
