/*
 * Answers an employee's payment history over an optional day range. It first checks that the
 * employee exists in the caller's company, so an unknown or foreign id answers 404.
 */
#include "handlers/payment_history.hpp"

#include <nlohmann/json.hpp>

#include "http/api_error.hpp"
#include "payments/employee_history.hpp"
#include "people/employees.hpp"

namespace mirtel::handlers {

http::Response get_employee_payment_history(app::RequestContext& context) {
  const auto& company_id = context.company().id;
  const auto& employee_id = context.param("employeeId");
  if (!people::find_employee(context.db(), company_id, employee_id))
    throw http::not_found("Dipendente non trovato.");
  // Either bound may be absent. Both are read from the query string as calendar days.
  const payments::DayRange days{context.date_query("from"), context.date_query("to")};
  return http::json_response(
      200, payments::employee_payment_history(context.db(), company_id, employee_id, days));
}

}  // namespace mirtel::handlers
