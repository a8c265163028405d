#pragma once

#include "app/request_context.hpp"
#include "http/response.hpp"

namespace mirtel::handlers {

// GET /companies/{companyId}/employees/{employeeId}/access: the employee's
// app account, its role in the company, the assigned locations and the usual
// work area.
http::Response get_employee_access(app::RequestContext& context);

}  // namespace mirtel::handlers
