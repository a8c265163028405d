#pragma once

#include "app/request_context.hpp"
#include "http/response.hpp"

namespace mirtel::handlers {

// PUT /companies/{companyId}/payments/employees/{employeeId}/bank-account:
// normalises the IBAN and has the bank verify it, then stores IBAN, BIC and
// the beneficiary address with the time of the verification; a refused IBAN
// stores nothing.
http::Response save_employee_bank_account(app::RequestContext& context);

}  // namespace mirtel::handlers
