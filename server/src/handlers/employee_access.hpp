#pragma once

#include <optional>

#include "app/request_context.hpp"
#include "http/response.hpp"

namespace mirtel::handlers {

// GET /companies/{companyId}/employees/{employeeId}/access: the employee's
// app account, its role in the company, the assigned locations and the usual
// work area.
http::Response get_employee_access(app::RequestContext& context);

// PUT /companies/{companyId}/employees/{employeeId}/access: links, creates or
// unlinks the app account and sets its level, locations and switch. The
// first step hashes a new password before the write transaction.
std::optional<http::Response> prepare_employee_access(app::RequestContext& context,
                                                      app::SlowHashes& hashes);
http::Response update_employee_access(app::RequestContext& context);

}  // namespace mirtel::handlers
