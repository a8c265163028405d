#pragma once

#include "app/request_context.hpp"
#include "http/response.hpp"

namespace mirtel::handlers {

// GET /companies/{companyId}/employees/{employeeId}/pay-profile: the pay
// scheme, or null when the employee has none.
http::Response get_pay_profile(app::RequestContext& context);
// PATCH /companies/{companyId}/employees/{employeeId}/pay-profile: creates or
// updates it with the keys the body carries.
http::Response update_pay_profile(app::RequestContext& context);

}  // namespace mirtel::handlers
