#include "handlers/employee_access.hpp"

#include <nlohmann/json.hpp>

#include "auth/memberships.hpp"
#include "auth/users.hpp"
#include "http/api_error.hpp"
#include "people/employees.hpp"
#include "people/work_areas.hpp"

namespace mirtel::handlers {
namespace {

// The account's role as the access dialog names it: a membership that is
// no owner, administrator or manager is plain staff.
std::string access_role(const std::string& membership_role) {
  if (membership_role == "owner" || membership_role == "admin" || membership_role == "manager")
    return membership_role;
  return "staff";
}

}  // namespace

http::Response get_employee_access(app::RequestContext& context) {
  auto& db = context.db();
  const auto& company_id = context.company().id;
  const auto employee = people::find_employee(db, company_id, context.param("employeeId"));
  if (!employee) throw http::not_found("Dipendente non trovato.");

  nlohmann::json email = nullptr;
  nlohmann::json role = nullptr;
  if (employee->user_id) {
    if (const auto user = auth::find_user_by_id(db, *employee->user_id)) {
      email = user->email;
      if (const auto membership = auth::membership_role(db, user->id, company_id))
        role = access_role(*membership);
    }
  }
  nlohmann::json area_id = nullptr;
  nlohmann::json area_name = nullptr;
  if (employee->work_area_id) {
    for (const auto& location_id : employee->store_ids) {
      if (const auto area = people::find_work_area(db, location_id, *employee->work_area_id)) {
        area_id = area->id;
        area_name = area->name;
        break;
      }
    }
  }
  return http::json_response(200, {{"email", email},
                                   {"role", role},
                                   {"isStoreManager", role == "manager"},
                                   {"storeIds", employee->store_ids},
                                   {"active", employee->status == "active"},
                                   {"workAreaId", area_id},
                                   {"workAreaName", area_name}});
}

}  // namespace mirtel::handlers
