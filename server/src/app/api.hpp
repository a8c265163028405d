#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>
#include <variant>

#include "app/route_table.hpp"
#include "app/services.hpp"
#include "common/worker_pool.hpp"
#include "http/cors.hpp"
#include "http/host_check.hpp"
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

  // Argon2 work runs on hash_threads threads, with at most hash_queue
  // requests waiting for them.
  struct Workers {
    std::size_t hash_threads = 1;
    std::size_t hash_queue = 32;
  };
  // Receives an answer given later, on a hashing thread.
  using Reply = std::function<void(http::Response)>;

  Api(Services& services, storage::ConnectionPool& pool, RouteTable routes, http::CorsPolicy cors,
      std::optional<http::StaticSite> site, http::HostPolicy hosts, Workers workers);

  // Answers at once, or nullopt when the route has argon2 work: then the
  // answer goes to reply from a hashing thread, and the network thread is
  // free for other requests meanwhile. A full hashing queue is answered at
  // once with 503.
  std::optional<http::Response> handle(const http::Request& request, const Reply& reply);
  // The same with the argon2 work on the calling thread.
  http::Response handle(const http::Request& request);
  // Ends the hashing threads; waiting requests get no answer.
  void stop_workers() { hash_workers_.stop(); }

  // The largest body the request's route accepts, known from its header.
  BodyLimit body_limit(http::Method method, std::string_view target) const;
  static std::size_t largest_body_limit();

  // A WebSocket upgrade of the realtime path: the identity its ticket opens,
  // or the refusal to send instead.
  std::variant<realtime::SocketIdentity, http::Response> open_socket(const http::Request& request);
  realtime::Hub& hub() { return services_.hub(); }

 private:
  std::optional<http::Response> handle_api(const http::Request& request, const Reply& reply);
  std::optional<http::Response> run_prepared(const http::Request& request,
                                             const RouteTable::Match& match, const Reply& reply);
  std::optional<http::Response> run_prepare(const http::Request& request,
                                            const RouteTable::Match& match, SlowHashes& hashes);
  http::Response run_route(const http::Request& request, const RouteTable::Match& match,
                           const SlowHashes* hashes);
  http::Response run_route_once(const http::Request& request, const RouteTable::Match& match,
                                const SlowHashes* hashes);
  std::optional<http::Response> admit(RequestContext& context, storage::Connection& connection,
                                      const RouteTable::Match& match);
  http::Response finish(const http::Request& request, http::Response response);

  Services& services_;
  storage::ConnectionPool& pool_;
  RouteTable routes_;
  http::CorsPolicy cors_;
  std::optional<http::StaticSite> site_;
  http::HostPolicy hosts_;
  // Last, so that its threads end before the members they use.
  WorkerPool hash_workers_;
};

// The token of an "Authorization: Bearer …" header, if any.
std::optional<std::string_view> bearer_token(const http::Request& request);

}  // namespace mirtel::app
