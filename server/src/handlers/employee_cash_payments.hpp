#pragma once

#include "app/request_context.hpp"
#include "http/response.hpp"

namespace mirtel::handlers {

// POST /companies/{companyId}/payments/employee-cash-payments
// {idempotencyKey, period, title, items: [{employeeId, paymentType, amountCents, reference?}]}
http::Response create_employee_cash_payments(app::RequestContext& context);

}  // namespace mirtel::handlers
