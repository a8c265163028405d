#include "handlers/bank_status.hpp"

#include <nlohmann/json.hpp>

#include "auth/memberships.hpp"
#include "http/api_error.hpp"
#include "payments/bank_connection.hpp"

namespace mirtel::handlers {

// The company comes in the query, not the path, so the membership check the
// dispatcher makes for /companies/{companyId}/… is made here, with the same
// answers.
http::Response get_bank_connection_status(app::RequestContext& context) {
  const auto company_id = context.query("companyId");
  if (!company_id || company_id->empty()) {
    throw http::unprocessable("Indica la società (companyId).");
  }
  const auto role = auth::membership_role(context.db(), context.user().id, *company_id);
  if (!role) throw http::forbidden("Non hai accesso a questa società.");
  if (auth::rank_of(*role) < auth::RoleRank::kAdmin) {
    throw http::forbidden("Non hai i permessi per questa operazione.");
  }
  return http::json_response(200, payments::bank_connection_json(
                                      payments::find_bank_connection(context.db(), *company_id)));
}

}  // namespace mirtel::handlers
