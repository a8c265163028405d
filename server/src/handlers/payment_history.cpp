#include "handlers/payment_history.hpp"

#include <nlohmann/json.hpp>

#include "common/text_formats.hpp"
#include "http/api_error.hpp"
#include "payments/employee_history.hpp"
#include "people/employees.hpp"

namespace mirtel::handlers {
namespace {

std::optional<std::string> day_query(app::RequestContext& context, std::string_view name) {
  auto value = context.query(name);
  if (value && value->empty()) value.reset();
  if (value && !is_calendar_date(*value)) {
    throw http::unprocessable("Il parametro “" + std::string(name) +
                              "” deve essere una data AAAA-MM-GG.");
  }
  return value;
}

}  // namespace

http::Response get_employee_payment_history(app::RequestContext& context) {
  const auto& company_id = context.company().id;
  const auto& employee_id = context.param("employeeId");
  if (!people::find_employee(context.db(), company_id, employee_id))
    throw http::not_found("Dipendente non trovato.");
  const payments::DayRange days{day_query(context, "from"), day_query(context, "to")};
  return http::json_response(
      200, payments::employee_payment_history(context.db(), company_id, employee_id, days));
}

}  // namespace mirtel::handlers
