#pragma once

#include "app/request_context.hpp"
#include "http/response.hpp"

namespace mirtel::handlers {

// GET /companies/{companyId}/employees
http::Response list_employees(app::RequestContext& context);
// POST /companies/{companyId}/employees
http::Response create_employee(app::RequestContext& context);
// PATCH /companies/{companyId}/employees/{employeeId}
http::Response update_employee(app::RequestContext& context);

}  // namespace mirtel::handlers
