/*
 * Returns the company's payroll preview for the one month given as period=YYYY-MM.
 */
#include "handlers/payroll_preview.hpp"

#include "common/text_formats.hpp"
#include "http/api_error.hpp"
#include "payments/payroll_preview.hpp"

namespace mirtel::handlers {

http::Response get_payroll_preview(app::RequestContext& context) {
  // A missing period and a malformed one get the same 422.
  const auto period = context.query("period");
  if (!period || !is_month(*period)) {
    throw http::unprocessable("Il mese di competenza non è valido: usa il formato AAAA-MM.");
  }
  return http::json_response(
      200, payments::payroll_preview_json(context.db(), context.company().id, *period));
}

}  // namespace mirtel::handlers
