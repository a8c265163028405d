#include "app/api.hpp"

#include <SQLiteCpp/Exception.h>
#include <spdlog/spdlog.h>
#include <sqlite3.h>

#include <exception>

#include "auth/memberships.hpp"
#include "auth/sessions.hpp"
#include "http/api_error.hpp"
#include "http/headers.hpp"
#include "http/url.hpp"
#include "storage/transaction.hpp"

namespace mirtel::app {
namespace {

constexpr std::size_t kUploadBodyLimit = std::size_t{16} * 1024 * 1024;

bool is_api_path(std::string_view path) { return path == "/api" || path.starts_with("/api/"); }

std::string allow_header(const std::vector<http::Method>& methods) {
  std::string text;
  for (const auto method : methods) {
    if (!text.empty()) text += ", ";
    text += http::to_string(method);
  }
  return text;
}

http::Response unauthorized() {
  return http::error_response(401, "Sessione scaduta o non valida. Accedi di nuovo.");
}

}  // namespace

std::optional<std::string_view> bearer_token(const http::Request& request) {
  const auto header = request.headers.find("Authorization");
  constexpr std::string_view kScheme = "Bearer ";
  if (!header || header->size() <= kScheme.size() ||
      !http::iequals(header->substr(0, kScheme.size()), kScheme)) {
    return std::nullopt;
  }
  auto token = header->substr(kScheme.size());
  while (!token.empty() && token.front() == ' ') token.remove_prefix(1);
  while (!token.empty() && token.back() == ' ') token.remove_suffix(1);
  if (token.empty()) return std::nullopt;
  return token;
}

Api::Api(Services& services, storage::ConnectionPool& pool, RouteTable routes,
         http::CorsPolicy cors, std::optional<http::StaticSite> site)
    : services_(services),
      pool_(pool),
      routes_(std::move(routes)),
      cors_(std::move(cors)),
      site_(std::move(site)) {}

http::Response Api::handle(const http::Request& request) {
  if (!is_api_path(request.path())) {
    if (site_) return site_->serve(request);
    return http::error_response(404, "Risorsa non trovata.");
  }
  http::Response response =
      request.method == http::Method::kOptions ? cors_.preflight(request) : handle_api(request);
  if (request.method != http::Method::kOptions) cors_.apply(request, response);
  response.headers.set("Cache-Control", "no-store");
  response.headers.set("X-Content-Type-Options", "nosniff");
  return response;
}

std::size_t Api::body_limit(http::Method method, std::string_view target) const {
  const auto path = target.substr(0, target.find('?'));
  if (!path.starts_with(kPrefix)) return kJsonBodyLimit;
  const auto match = routes_.find(method, path.substr(kPrefix.size()));
  return match.route != nullptr ? match.route->body_limit : kJsonBodyLimit;
}

std::size_t Api::largest_body_limit() { return kUploadBodyLimit; }

http::Response Api::handle_api(const http::Request& request) {
  const auto path = request.path();
  if (!path.starts_with(kPrefix) || (path.size() > kPrefix.size() && path[kPrefix.size()] != '/')) {
    return http::error_response(404, "Risorsa non trovata.");
  }
  const auto match = routes_.find(request.method, path.substr(kPrefix.size()));
  if (match.route == nullptr) {
    if (match.allowed.empty()) return http::error_response(404, "Risorsa non trovata.");
    auto refused = http::error_response(405, "Metodo non consentito.");
    refused.headers.set("Allow", allow_header(match.allowed));
    return refused;
  }
  if (request.body.size() > match.route->body_limit) {
    return http::error_response(413, "Il corpo della richiesta è troppo grande.");
  }
  try {
    return run_route(request, match);
  } catch (const http::ApiError& error) {
    return http::error_response(error.status(), error.what());
  } catch (const SQLite::Exception& error) {
    spdlog::error("{} {}: database error {}: {}", http::to_string(request.method), path,
                  error.getErrorCode(), error.what());
    if (error.getErrorCode() == SQLITE_BUSY) {
      return http::error_response(503, "Il server è occupato. Riprova tra qualche istante.");
    }
    return http::error_response(500, "Errore interno del server.");
  } catch (const std::exception& error) {
    spdlog::error("{} {}: {}", http::to_string(request.method), path, error.what());
    return http::error_response(500, "Errore interno del server.");
  }
}

http::Response Api::run_route(const http::Request& request, const RouteTable::Match& match) {
  const auto& route = *match.route;
  auto connection = pool_.acquire();
  storage::Transaction transaction(*connection, http::is_write(request.method)
                                                    ? storage::TransactionMode::kWrite
                                                    : storage::TransactionMode::kRead);
  RequestContext context(request, match.params, *connection, services_, services_.clock().now());

  if (route.access == Access::kSession) {
    const auto token = bearer_token(request);
    if (!token) return unauthorized();
    auto authenticated =
        auth::authenticate(*connection, services_.keyring(), *token, context.now());
    if (!authenticated) return unauthorized();
    context.set_auth(std::move(*authenticated));
  }
  if (match.company_scoped) {
    const auto& company_id = context.param("companyId");
    const auto role = auth::membership_role(*connection, context.user().id, company_id);
    if (!role) return http::error_response(403, "Non hai accesso a questa società.");
    if (auth::rank_of(*role) < route.min_role) {
      return http::error_response(403, "Non hai i permessi per questa operazione.");
    }
    context.set_company({company_id, *role});
  }

  auto response = route.handler(context);
  transaction.commit();
  context.effects().apply(services_);
  return response;
}

std::variant<realtime::SocketIdentity, http::Response> Api::open_socket(
    const http::Request& request) {
  if (request.path() != kSocketPath) return http::error_response(404, "Risorsa non trovata.");
  std::optional<std::string> ticket;
  for (auto& [name, value] : http::parse_query(request.query())) {
    if (name == "ticket") ticket = std::move(value);
  }
  if (!ticket) return http::error_response(401, "Ticket mancante.");
  auto identity = services_.tickets().redeem(*ticket);
  if (!identity) return http::error_response(401, "Ticket non valido o scaduto.");
  try {
    auto connection = pool_.acquire();
    storage::Transaction transaction(*connection, storage::TransactionMode::kRead);
    if (!auth::is_session_active(*connection, identity->session_id, services_.clock().now())) {
      return unauthorized();
    }
  } catch (const std::exception& error) {
    spdlog::error("realtime socket: {}", error.what());
    return http::error_response(500, "Errore interno del server.");
  }
  return std::move(*identity);
}

}  // namespace mirtel::app
