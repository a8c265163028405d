#pragma once

#include "app/request_context.hpp"
#include "http/response.hpp"

namespace mirtel::handlers {

// GET
// /companies/{companyId}/payments/employee-ledger?page=&pageSize=&period=&type=&employeeId=&q=&from=&to=
http::Response list_employee_ledger(app::RequestContext& context);
// GET /companies/{companyId}/payments/employee-ledger/{source}/{entryId}
http::Response get_employee_ledger_entry(app::RequestContext& context);

}  // namespace mirtel::handlers
