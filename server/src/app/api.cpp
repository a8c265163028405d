/*
 * Takes each request through a host check, then either the static site or the API pipeline: route
 * lookup, body limit, session and company admission, and one database transaction per attempt.
 * Routes with slow password hashing first run a read-only prepare step, then hash either inline or
 * on a bounded worker pool that answers later through a Reply callback. Every step runs inside
 * guarded, which turns thrown refusals and failures into error answers. Transactions that collided
 * are rerun after random pauses, and effects collected by a handler are applied only after its
 * commit. WebSocket upgrades are admitted separately by redeeming a ticket from the query string.
 */
#include "app/api.hpp"

#include <sodium.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <thread>

#include "auth/memberships.hpp"
#include "auth/sessions.hpp"
#include "http/api_error.hpp"
#include "http/headers.hpp"
#include "http/url.hpp"
#include "storage/transaction.hpp"

namespace mirtel::app {
namespace {

// 16 MiB, that is 16 × 1024 × 1024 = 16,777,216 bytes; largest_body_limit returns this value.
constexpr std::size_t kUploadBodyLimit = std::size_t{16} * 1024 * 1024;

// "/api" and "/api/…" count as API paths, but "/apiary" does not and goes to the static site like
// any other path.
bool is_api_path(std::string_view path) { return path == "/api" || path.starts_with("/api/"); }

// Joins the methods with ", " to build the Allow header of a 405 answer.
std::string allow_header(const std::vector<http::Method>& methods) {
  std::string text;
  for (const auto method : methods) {
    if (!text.empty()) text += ", ";
    text += http::to_string(method);
  }
  return text;
}

// The answer for a Host the policy refuses; it applies to static paths and sockets as well as the
// API.
http::Response misdirected() {
  auto response =
      http::error_response(421, "Questo server non risponde al nome usato nella richiesta.");
  response.close_connection = true;
  return response;
}

constexpr std::string_view kBusy = "Il server è occupato. Riprova tra qualche istante.";
constexpr std::string_view kUnreachable =
    "Il database non è raggiungibile. Riprova tra qualche istante.";

// Runs one step of a request, turning a refusal or a failure into its answer.
template <class Step>
auto guarded(const http::Request& request, Step&& step) -> decltype(step()) {
  try {
    return step();
  } catch (const http::ApiError& error) {
    return http::error_response(error.status(), error.what());
  } catch (const storage::DatabaseError& error) {
    spdlog::error("{} {}: database error: {}", http::to_string(request.method), request.path(),
                  error.what());
    // Busy and collision errors that reach this point (for a collision, after run_route used up
    // its attempts) both give 503 with the busy text; an unreachable database gives 503 with its
    // own text.
    switch (error.kind()) {
      case storage::DatabaseError::Kind::kBusy:
      case storage::DatabaseError::Kind::kRetry:
        return http::error_response(503, kBusy);
      case storage::DatabaseError::Kind::kUnavailable:
        return http::error_response(503, kUnreachable);
      case storage::DatabaseError::Kind::kOther:
        // kOther breaks out of the switch to the generic 500 below.
        break;
    }
    return http::error_response(500, "Errore interno del server.");
  } catch (const std::exception& error) {
    spdlog::error("{} {}: {}", http::to_string(request.method), request.path(), error.what());
    return http::error_response(500, "Errore interno del server.");
  }
}

// The pause before attempt number `attempt` (2 or more) of a transaction that
// collided: a random time up to 2 ms doubled per attempt, at most 64 ms, so
// that requests that collided on one row spread out instead of colliding again
// in step. Each collision lets one writer through, so many writers of one row
// need many attempts: 30 wait at most about 1.7 s in all.
std::chrono::microseconds retry_pause(int attempt) {
  // The shift is capped at 5, so the ceiling doubles from attempt 2 to 7 and then stays fixed:
  // attempt 2 gives 2000, attempt 4 gives 8000, and attempt 7 or later gives 64000 µs.
  const auto ceiling = std::min<std::uint32_t>(2000U << std::min(attempt - 2, 5), 64000U);
  // randombytes_uniform yields 0 to ceiling−1, so adding 1 makes the pause 1 to ceiling µs and
  // never zero.
  return std::chrono::microseconds(randombytes_uniform(ceiling) + 1);
}

http::Response unauthorized() {
  return http::error_response(401, "Sessione scaduta o non valida. Accedi di nuovo.");
}

}  // namespace

std::optional<std::string_view> bearer_token(const http::Request& request) {
  const auto header = request.headers.find("Authorization");
  constexpr std::string_view kScheme = "Bearer ";
  // The header must be longer than "Bearer " and start with that scheme in any letter case;
  // "Bearer" alone or another scheme gives nullopt.
  if (!header || header->size() <= kScheme.size() ||
      !http::iequals(header->substr(0, kScheme.size()), kScheme)) {
    return std::nullopt;
  }
  auto token = header->substr(kScheme.size());
  while (!token.empty() && token.front() == ' ') token.remove_prefix(1);
  while (!token.empty() && token.back() == ' ') token.remove_suffix(1);
  // A header of "Bearer" followed only by spaces trims to nothing and counts as no token.
  if (token.empty()) return std::nullopt;
  return token;
}

Api::Api(Services& services, storage::ConnectionPool& pool, RouteTable routes,
         http::CorsPolicy cors, std::optional<http::StaticSite> site, http::HostPolicy hosts,
         Workers workers)
    : services_(services),
      pool_(pool),
      routes_(std::move(routes)),
      cors_(std::move(cors)),
      site_(std::move(site)),
      hosts_(std::move(hosts)),
      hash_workers_(workers.hash_threads, workers.hash_queue) {}

// With no reply, run_prepared hashes on this thread and never returns nullopt, so the optional is
// always filled here.
http::Response Api::handle(const http::Request& request) { return *handle(request, nullptr); }

std::optional<http::Response> Api::handle(const http::Request& request, const Reply& reply) {
  // The host check comes first, so a refused host never reaches the static site either.
  if (!hosts_.allows(request)) return misdirected();
  if (!is_api_path(request.path())) {
    if (site_) return site_->serve(request);
    return http::error_response(404, "Risorsa non trovata.");
  }
  // A preflight is answered by the CORS policy without a route lookup, so it gets an answer even
  // for a path with no route.
  if (request.method == http::Method::kOptions) return finish(request, cors_.preflight(request));
  auto response = handle_api(request, reply);
  // nullopt means the answer was queued and will reach the caller through reply, already passed
  // through finish.
  if (!response) return std::nullopt;
  return finish(request, std::move(*response));
}

http::Response Api::finish(const http::Request& request, http::Response response) {
  // Preflight answers come from cors_.preflight, so only other methods get the CORS headers added
  // here.
  if (request.method != http::Method::kOptions) cors_.apply(request, response);
  response.headers.set("Cache-Control", "no-store");
  response.headers.set("X-Content-Type-Options", "nosniff");
  return response;
}

// Works on the raw request target, so the query string is cut off first; a target outside the
// prefix or with no matching route gets a default BodyLimit.
BodyLimit Api::body_limit(http::Method method, std::string_view target) const {
  const auto path = target.substr(0, target.find('?'));
  if (!path.starts_with(kPrefix)) return {};
  const auto match = routes_.find(method, path.substr(kPrefix.size()));
  return match.route != nullptr ? match.route->body_limit : BodyLimit{};
}

std::size_t Api::largest_body_limit() { return kUploadBodyLimit; }

std::optional<http::Response> Api::handle_api(const http::Request& request, const Reply& reply) {
  const auto path = request.path();
  // "/api/v10" starts with the prefix but is not followed by '/' or the end of the path, so it
  // gets 404.
  if (!path.starts_with(kPrefix) || (path.size() > kPrefix.size() && path[kPrefix.size()] != '/')) {
    return http::error_response(404, "Risorsa non trovata.");
  }
  const auto match = routes_.find(request.method, path.substr(kPrefix.size()));
  if (match.route == nullptr) {
    // If no method has a route for the path, the answer is 404; if other methods have one, the
    // answer is 405 with those methods in Allow.
    if (match.allowed.empty()) return http::error_response(404, "Risorsa non trovata.");
    auto refused = http::error_response(405, "Metodo non consentito.");
    refused.headers.set("Allow", allow_header(match.allowed));
    return refused;
  }
  // The size check comes before any database work or hashing.
  if (request.body.size() > match.route->body_limit.bytes) {
    return http::error_response(413, match.route->body_limit.too_large);
  }
  if (match.route->prepare) return run_prepared(request, match, reply);
  return guarded(request, [&] { return run_route(request, match, nullptr); });
}

std::optional<http::Response> Api::run_prepared(const http::Request& request,
                                                const RouteTable::Match& match,
                                                const Reply& reply) {
  // Shared because a queued task may still use the hashes after this call has returned.
  auto hashes = std::make_shared<SlowHashes>();
  // The prepare step may answer by itself, for example with an admission refusal; only nullopt
  // goes on to the hashing.
  if (auto early = guarded(request, [&] { return run_prepare(request, match, *hashes); })) {
    return early;
  }
  // If there is nothing to hash, or no reply to answer through later, the hashing and the route
  // run inline.
  if (hashes->empty() || !reply) {
    return guarded(request, [&] {
      hashes->run(services_.passwords());
      return run_route(request, match, hashes.get());
    });
  }
  // The request is copied because the caller's request may be gone by the time the queued task
  // runs; match and reply are captured by value for the same reason.
  auto held = std::make_shared<const http::Request>(request);
  const bool queued = hash_workers_.try_submit([this, held, match, hashes, reply] {
    auto response = guarded(*held, [&] {
      hashes->run(services_.passwords());
      return run_route(*held, match, hashes.get());
    });
    // finish is applied here because Api::handle only finishes answers it returns itself.
    reply(finish(*held, std::move(response)));
  });
  // A full hashing queue refuses the request at once with 503, without running the route.
  if (!queued) return http::error_response(503, kBusy);
  return std::nullopt;
}

std::optional<http::Response> Api::run_prepare(const http::Request& request,
                                               const RouteTable::Match& match, SlowHashes& hashes) {
  // The connection and read transaction are scoped to this call, so the hashing that follows runs
  // outside them.
  auto connection = pool_.acquire();
  storage::Transaction transaction(*connection, storage::TransactionMode::kRead);
  RequestContext context(request, match.params, *connection, services_, services_.clock().now());
  // Admission runs here too, so a request without a valid session or membership is refused before
  // any hashing is queued.
  if (auto refused = admit(context, *connection, match)) return refused;
  return match.route->prepare(context, hashes);
}

// A transaction that collided with a concurrent one (PostgreSQL's
// serializable writes) is run again from the start after a short random
// pause; nothing of the failed attempt was committed or sent.
http::Response Api::run_route(const http::Request& request, const RouteTable::Match& match,
                              const SlowHashes* hashes) {
  // 30 attempts means at most 29 pauses, since attempt 1 starts at once.
  constexpr int kAttempts = 30;
  for (int attempt = 1;; ++attempt) {
    if (attempt > 1) std::this_thread::sleep_for(retry_pause(attempt));
    try {
      return run_route_once(request, match, hashes);
    } catch (const storage::DatabaseError& error) {
      // Only collision errors are retried; any other kind, or a collision on the last attempt,
      // goes up to guarded.
      if (error.kind() != storage::DatabaseError::Kind::kRetry || attempt == kAttempts) throw;
    }
  }
}

http::Response Api::run_route_once(const http::Request& request, const RouteTable::Match& match,
                                   const SlowHashes* hashes) {
  auto connection = pool_.acquire();
  // Write methods open a write transaction and the others a read one.
  storage::Transaction transaction(*connection, http::is_write(request.method)
                                                    ? storage::TransactionMode::kWrite
                                                    : storage::TransactionMode::kRead);
  RequestContext context(request, match.params, *connection, services_, services_.clock().now());
  if (hashes != nullptr) context.set_hashes(*hashes);
  // A refusal returns before the commit, so nothing the admission step touched is kept.
  if (auto refused = admit(context, *connection, match)) return std::move(*refused);
  auto response = match.route->handler(context);
  // Effects are applied only after the commit; if the handler throws, neither the commit nor the
  // effects happen.
  transaction.commit();
  context.effects().apply(services_);
  // The fault is checked after the commit and the effects, so the change stays in place while the
  // client sees a 500.
  if (auto* faults = services_.dev_faults();
      faults && faults->take(request.method, request.path())) {
    spdlog::warn("{} {}: answer dropped after commit (development fault)",
                 http::to_string(request.method), request.path());
    return http::error_response(500, "Errore interno del server.");
  }
  return response;
}

// The session the route needs and the company membership of a
// company-scoped one, or the refusal.
std::optional<http::Response> Api::admit(RequestContext& context, storage::Connection& connection,
                                         const RouteTable::Match& match) {
  const auto& route = *match.route;
  // For session routes, a missing token and a token that fails authentication get the same 401
  // answer.
  if (route.access == Access::kSession) {
    const auto token = bearer_token(context.request());
    if (!token) return unauthorized();
    auto authenticated = auth::authenticate(connection, services_.keyring(), *token, context.now());
    if (!authenticated) return unauthorized();
    context.set_auth(std::move(*authenticated));
  }
  // This check runs after the session check because the membership lookup needs context.user().id.
  if (match.company_scoped) {
    const auto& company_id = context.param("companyId");
    const auto role = auth::membership_role(connection, context.user().id, company_id);
    if (!role) return http::error_response(403, "Non hai accesso a questa società.");
    // A member whose role ranks below the route's minimum gets a 403 with a different text from a
    // non-member.
    if (auth::rank_of(*role) < route.min_role) {
      return http::error_response(403, "Non hai i permessi per questa operazione.");
    }
    // The company id and role are recorded on the context for the handler to read.
    context.set_company({company_id, *role});
  }
  return std::nullopt;
}

std::variant<realtime::SocketIdentity, http::Response> Api::open_socket(
    const http::Request& request) {
  if (!hosts_.allows(request)) return misdirected();
  if (request.path() != kSocketPath) return http::error_response(404, "Risorsa non trovata.");
  std::optional<std::string> ticket;
  for (auto& [name, value] : http::parse_query(request.query())) {
    // If "ticket" appears more than once in the query, the last value wins.
    if (name == "ticket") ticket = std::move(value);
  }
  if (!ticket) return http::error_response(401, "Ticket mancante.");
  std::optional<realtime::SocketIdentity> identity;
  try {
    auto connection = pool_.acquire();
    // A write transaction is used for the redemption, and it is committed before the refusals
    // below, so a redeemed ticket stays redeemed even when the session turns out inactive.
    storage::Transaction transaction(*connection, storage::TransactionMode::kWrite);
    identity = services_.tickets().redeem(*connection, *ticket);
    const bool active = identity && auth::is_session_active(*connection, identity->session_id,
                                                            services_.clock().now());
    transaction.commit();
    if (!identity) return http::error_response(401, "Ticket non valido o scaduto.");
    if (!active) return unauthorized();
  } catch (const storage::DatabaseError& error) {
    spdlog::error("realtime socket: {}", error.what());
    return http::error_response(503, kUnreachable);
  } catch (const std::exception& error) {
    spdlog::error("realtime socket: {}", error.what());
    return http::error_response(500, "Errore interno del server.");
  }
  return std::move(*identity);
}

}  // namespace mirtel::app
