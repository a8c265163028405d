#pragma once

#include <cstddef>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/request_context.hpp"
#include "auth/memberships.hpp"
#include "http/method.hpp"
#include "http/response.hpp"
#include "http/router.hpp"

namespace mirtel::app {

using Handler = std::function<http::Response(RequestContext&)>;
// The first step of a route with argon2 work: reads the request in a read
// transaction and asks for the hashes its handler will need, or answers at
// once (a refusal). The handler runs after the hashes, in its own
// transaction, and finds them in context.hashes().
using Prepare = std::function<std::optional<http::Response>(RequestContext&, SlowHashes&)>;

enum class Access {
  kPublic,   // no session needed (sign-in calls, development tools)
  kSession,  // a valid bearer session token
};

constexpr std::size_t kJsonBodyLimit = std::size_t{1024} * 1024;
constexpr std::string_view kBodyTooLarge = "Il corpo della richiesta è troppo grande.";

// The largest body a route reads, and the message of the 413 for a larger
// one; a body whose announced length is larger is refused before it is read.
struct BodyLimit {
  std::size_t bytes = kJsonBodyLimit;
  std::string_view too_large = kBodyTooLarge;
};

// One endpoint under /api/v1. A pattern that starts with
// /companies/{companyId} is company-scoped: the dispatcher lets only members
// of that company in, with at least min_role.
struct Route {
  http::Method method;
  std::string pattern;
  Handler handler;
  Access access = Access::kSession;
  auth::RoleRank min_role = auth::RoleRank::kMember;
  BodyLimit body_limit;
  Prepare prepare;  // only for routes with argon2 work
};

class RouteTable {
 public:
  struct Match {
    const Route* route = nullptr;
    http::PathParams params;
    std::vector<http::Method> allowed;
    bool company_scoped = false;
  };

  void add(Route route);
  void get(std::string pattern, Handler handler, Access access = Access::kSession);
  void post(std::string pattern, Handler handler, Access access = Access::kSession);
  void patch(std::string pattern, Handler handler, Access access = Access::kSession);
  // Company-scoped routes for members of at least min_role; the others get 403.
  void post(std::string pattern, Handler handler, auth::RoleRank min_role);
  void patch(std::string pattern, Handler handler, auth::RoleRank min_role);
  void del(std::string pattern, Handler handler, auth::RoleRank min_role);

  Match find(http::Method method, std::string_view path) const;
  const std::vector<Route>& routes() const { return routes_; }

 private:
  http::Router router_;
  std::vector<Route> routes_;
};

// The routes as a JSON array, in order of registration: for each its method,
// path pattern, access ("public" or "session"), minimum role ("member",
// "manager" or "admin") and whether it is company-scoped. Tools and tests
// compare it with what they cover.
nlohmann::json describe_routes(const RouteTable& routes);

}  // namespace mirtel::app
