#pragma once

#include "app/request_context.hpp"
#include "http/response.hpp"

namespace mirtel::handlers {

// GET /companies/{companyId}/payments/employees/{employeeId}/payment-history
// (optional from and to, calendar days).
http::Response get_employee_payment_history(app::RequestContext& context);

}  // namespace mirtel::handlers
