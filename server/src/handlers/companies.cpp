/*
 * Lists only the companies where the caller holds a membership, each with that membership's role.
 * Rows are sorted case-insensitively by name, with id as the tie-break.
 */
#include "handlers/companies.hpp"

#include "common/json_values.hpp"

namespace mirtel::handlers {

http::Response list_companies(app::RequestContext& context) {
  // Only the caller's own companies: platform administrators get no implicit
  // access either.
  auto query = context.db().prepare(
      "SELECT c.id, c.slug, c.name, c.legal_name, c.vat_number, c.tax_code, c.city, c.currency, "
      "c.locale, "
      "c.timezone, c.status, c.is_active, c.is_platform_owner, m.role "
      "FROM memberships m JOIN companies c ON c.id = m.company_id "
      "WHERE m.user_id = ?1 ORDER BY lower(c.name), c.id");
  query.bind(1, context.user().id);
  auto companies = nlohmann::json::array();
  while (query.step()) {
    companies.push_back({
        {"id", query.text(0)},
        {"slug", query.text(1)},
        {"name", query.text(2)},
        {"legalName", query.text(3)},
        {"vatNumber", text_or_null(query.optional_text(4))},
        {"taxCode", query.text(5)},
        {"city", text_or_null(query.optional_text(6))},
        {"currency", query.text(7)},
        {"locale", query.text(8)},
        {"timezone", query.text(9)},
        {"status", query.text(10)},
        {"isActive", query.boolean(11)},
        {"isPlatformOwner", query.boolean(12)},
        {"membershipRole", query.text(13)},
    });
  }
  return http::json_response(200, companies);
}

}  // namespace mirtel::handlers
