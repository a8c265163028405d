#pragma once

#include <optional>
#include <string>

#include "payments/employee_payment_request.hpp"
#include "storage/connection.hpp"

namespace mirtel::payments {

// The second approver of a bank payment request made by the caller. A
// request that pays the caller's own salary (a `salary` line for the employee
// linked to the caller's account) needs one; an approver, when named, must
// be another owner or administrator of the company. Answers the approver's
// user id (none when nobody was named); refuses with 422 otherwise.
std::optional<std::string> checked_second_approver(storage::Connection& db,
                                                   const std::string& company_id,
                                                   const std::string& caller_user_id,
                                                   const EmployeePaymentRequest& request);

}  // namespace mirtel::payments
