#pragma once

#include "app/request_context.hpp"
#include "http/response.hpp"

namespace mirtel::handlers {

// POST /companies/{companyId}/payments/employee-bank-payments
// {idempotencyKey, period, title, secondApproverEmail?, items: [{employeeId, paymentType,
// amountCents, reference?}]}
http::Response create_employee_bank_payments(app::RequestContext& context);

}  // namespace mirtel::handlers
