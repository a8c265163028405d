#pragma once

#include "app/request_context.hpp"
#include "http/response.hpp"

namespace mirtel::handlers {

// GET /companies/{companyId}/employees
http::Response list_employees(app::RequestContext& context);
// GET /companies/{companyId}/employees/{employeeId}
http::Response get_employee(app::RequestContext& context);
// POST /companies/{companyId}/employees
// The first step of creating or updating an employee: a new PIN in the body
// is hashed before the handler's write transaction.
std::optional<http::Response> prepare_employee_pin(app::RequestContext& context,
                                                   app::SlowHashes& hashes);
http::Response create_employee(app::RequestContext& context);
// PATCH /companies/{companyId}/employees/{employeeId}
http::Response update_employee(app::RequestContext& context);

}  // namespace mirtel::handlers
