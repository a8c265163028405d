/*
 * Applies a fixed origin allow-list. apply echoes an allowed Origin back with credentials on
 * ordinary responses. preflight refuses unknown origins with 403, or returns 204 with the allowed
 * methods and headers.
 */
#include "http/cors.hpp"

#include <algorithm>

namespace mirtel::http {

bool CorsPolicy::allows(std::string_view origin) const {
  // Exact, case-sensitive comparison with each configured origin string.
  return std::ranges::find(origins_, origin) != origins_.end();
}

void CorsPolicy::apply(const Request& request, Response& response) const {
  const auto origin = request.headers.find("Origin");
  // Added before the origin check so a cache keys the answer on Origin whether or not this origin
  // is allowed.
  response.headers.add("Vary", "Origin");
  if (!origin || !allows(*origin)) return;
  response.headers.set("Access-Control-Allow-Origin", std::string(*origin));
  response.headers.set("Access-Control-Allow-Credentials", "true");
}

Response CorsPolicy::preflight(const Request& request) const {
  const auto origin = request.headers.find("Origin");
  if (!origin || !allows(*origin)) {
    auto refused = error_response(403, "Origine non consentita.");
    refused.headers.add("Vary", "Origin");
    return refused;
  }
  Response response = no_content();
  // Reuses apply for the origin and credentials headers, so preflight and real answers agree.
  apply(request, response);
  response.headers.set("Access-Control-Allow-Methods", "GET, POST, PUT, PATCH, DELETE");
  response.headers.set("Access-Control-Allow-Headers", "Authorization, Content-Type, Accept");
  // Browsers may reuse this preflight answer for 600 seconds.
  response.headers.set("Access-Control-Max-Age", "600");
  return response;
}

}  // namespace mirtel::http
