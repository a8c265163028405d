#pragma once

#include "app/request_context.hpp"
#include "http/response.hpp"

namespace mirtel::handlers {

// GET /companies/{companyId}/payments/payroll-preview?period=YYYY-MM
http::Response get_payroll_preview(app::RequestContext& context);

}  // namespace mirtel::handlers
