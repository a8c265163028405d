#pragma once

#include <optional>
#include <string>

#include "app/request_context.hpp"

namespace mirtel::payments {

// Announces a change of the company's payments (batches, ledger, bank
// accounts and connection) to its members: payment.changed, naming the
// changed record and employee when there is one.
void emit_payment_changed(app::RequestContext& context, const std::string& company_id,
                          std::optional<std::string> entity_id = std::nullopt,
                          std::optional<std::string> employee_id = std::nullopt);

}  // namespace mirtel::payments
