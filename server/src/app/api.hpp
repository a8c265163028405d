#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <variant>

#include "app/route_table.hpp"
#include "app/services.hpp"
#include "http/cors.hpp"
#include "http/request.hpp"
#include "http/response.hpp"
#include "http/static_site.hpp"
#include "realtime/ticket_store.hpp"
#include "storage/connection_pool.hpp"

namespace mirtel::app {

// The request pipeline behind the transport: routes /api/v1 requests through
// authentication, the company membership check and one transaction per
// request; serves the browser build for every other path.
class Api {
 public:
  static constexpr std::string_view kPrefix = "/api/v1";
  static constexpr std::string_view kSocketPath = "/api/v1/realtime/ws";

  Api(Services& services, storage::ConnectionPool& pool, RouteTable routes, http::CorsPolicy cors,
      std::optional<http::StaticSite> site);

  http::Response handle(const http::Request& request);

  // The largest body the request's route accepts, known from its header.
  std::size_t body_limit(http::Method method, std::string_view target) const;
  static std::size_t largest_body_limit();

  // A WebSocket upgrade of the realtime path: the identity its ticket opens,
  // or the refusal to send instead.
  std::variant<realtime::SocketIdentity, http::Response> open_socket(const http::Request& request);
  realtime::Hub& hub() { return services_.hub(); }

 private:
  http::Response handle_api(const http::Request& request);
  http::Response run_route(const http::Request& request, const RouteTable::Match& match);

  Services& services_;
  storage::ConnectionPool& pool_;
  RouteTable routes_;
  http::CorsPolicy cors_;
  std::optional<http::StaticSite> site_;
};

// The token of an "Authorization: Bearer …" header, if any.
std::optional<std::string_view> bearer_token(const http::Request& request);

}  // namespace mirtel::app
