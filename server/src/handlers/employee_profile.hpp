#pragma once

#include "app/request_context.hpp"
#include "http/response.hpp"

namespace mirtel::handlers {

// GET /companies/{companyId}/employees/{employeeId}/profile: the extended
// personal data with the bank coordinates; every field null when nothing is
// stored.
http::Response get_employee_profile(app::RequestContext& context);
// PATCH /companies/{companyId}/employees/{employeeId}/profile: replaces the
// keys the body carries and keeps the others (the bank address among them); a
// new IBAN is no longer verified.
http::Response update_employee_profile(app::RequestContext& context);

}  // namespace mirtel::handlers
