/*
 * Publishes a kPaymentChanged event through the request context for the company, with the changed
 * record and employee when given; both optional ids are moved into the event.
 */
#include "payments/payment_events.hpp"

#include "realtime/kinds.hpp"

namespace mirtel::payments {

void emit_payment_changed(app::RequestContext& context, const std::string& company_id,
                          std::optional<std::string> entity_id,
                          std::optional<std::string> employee_id) {
  context.emit({.kind = realtime::kinds::kPaymentChanged,
                .company_id = company_id,
                .employee_id = std::move(employee_id),
                .entity_id = std::move(entity_id)});
}

}  // namespace mirtel::payments
