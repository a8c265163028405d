/*
 * Keeps routes in two lists kept side by side: the router holds method and pattern for matching,
 * routes_ holds the whole Route at the same index, so the index the router answers picks the
 * Route. The shorthand methods fill in the method and either the access or the minimum role,
 * leaving the other fields at their defaults.
 */
#include "app/route_table.hpp"

#include <nlohmann/json.hpp>

#include "common/json_values.hpp"

namespace mirtel::app {

void RouteTable::add(Route route) {
  // Both must grow together, since the router's match index is used directly into routes_.
  router_.add(route.method, route.pattern);
  routes_.push_back(std::move(route));
}

void RouteTable::get(std::string pattern, Handler handler, Access access) {
  add({.method = http::Method::kGet,
       .pattern = std::move(pattern),
       .handler = std::move(handler),
       .access = access});
}

void RouteTable::post(std::string pattern, Handler handler, Access access) {
  add({.method = http::Method::kPost,
       .pattern = std::move(pattern),
       .handler = std::move(handler),
       .access = access});
}

void RouteTable::patch(std::string pattern, Handler handler, Access access) {
  add({.method = http::Method::kPatch,
       .pattern = std::move(pattern),
       .handler = std::move(handler),
       .access = access});
}

// These overloads leave access at kSession, so every role-ranked route also needs a session.
void RouteTable::post(std::string pattern, Handler handler, auth::RoleRank min_role) {
  add({.method = http::Method::kPost,
       .pattern = std::move(pattern),
       .handler = std::move(handler),
       .min_role = min_role});
}

void RouteTable::patch(std::string pattern, Handler handler, auth::RoleRank min_role) {
  add({.method = http::Method::kPatch,
       .pattern = std::move(pattern),
       .handler = std::move(handler),
       .min_role = min_role});
}

void RouteTable::del(std::string pattern, Handler handler, auth::RoleRank min_role) {
  add({.method = http::Method::kDelete,
       .pattern = std::move(pattern),
       .handler = std::move(handler),
       .min_role = min_role});
}

RouteTable::Match RouteTable::find(http::Method method, std::string_view path) const {
  auto lookup = router_.find(method, path);
  Match match;
  match.allowed = std::move(lookup.allowed);
  // With no match, allowed still lists the methods the path accepts, letting the caller tell a
  // wrong method from an unknown path.
  if (!lookup.index) return match;
  match.route = &routes_[*lookup.index];
  match.params = std::move(lookup.params);
  // Scope comes from the pattern's first segments, not from min_role: a route under
  // /companies/{companyId} with the default kMember is still scoped.
  match.company_scoped = router_.pattern(*lookup.index).starts_with_param("companies", "companyId");
  return match;
}

namespace {

// Both kMember and any value outside the switch give "member".
std::string_view role_name(auth::RoleRank rank) {
  switch (rank) {
    case auth::RoleRank::kAdmin:
      return "admin";
    case auth::RoleRank::kManager:
      return "manager";
    case auth::RoleRank::kMember:
      break;
  }
  return "member";
}

}  // namespace

nlohmann::json describe_routes(const RouteTable& routes) {
  // The pattern is parsed again here with the same test find uses, so both agree on company scope.
  return json_list(routes.routes(), [](const Route& route) {
    return nlohmann::json{
        {"method", http::to_string(route.method)},
        {"path", route.pattern},
        {"access", route.access == Access::kPublic ? "public" : "session"},
        {"minRole", role_name(route.min_role)},
        {"companyScoped",
         http::RoutePattern(route.pattern).starts_with_param("companies", "companyId")}};
  });
}

}  // namespace mirtel::app
