#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/json_body.hpp"
#include "storage/connection.hpp"

namespace mirtel::payments {

// An employee of the company as a payment names it.
struct PayableEmployee {
  std::string id;
  std::string name;                    // first and last name
  std::optional<std::string> user_id;  // the linked account
};

// One payment of an employee payment request, checked.
struct EmployeePaymentLine {
  PayableEmployee employee;
  std::string payment_type;
  std::int64_t amount_cents = 0;
  std::optional<std::string> reference;  // trimmed; blank is none
};

// A cash or bank payment request to employees, every line checked against
// the company: {period, title, secondApproverEmail?, items: [{employeeId,
// paymentType, amountCents, reference?}]}.
struct EmployeePaymentRequest {
  std::string period;  // YYYY-MM
  std::string title;
  std::optional<std::string> second_approver_email;  // trimmed; blank is none
  std::vector<EmployeePaymentLine> lines;
  std::int64_t total_cents = 0;
};

// Reads and checks the whole request before anything is written: a malformed
// body is refused with 400, a request that cannot be paid (no line, an unknown
// type, an amount not above 0, an employee of another company) with 422; the
// refusal names the line.
EmployeePaymentRequest read_employee_payment_request(storage::Connection& db,
                                                     const std::string& company_id,
                                                     const app::JsonBody& body);

}  // namespace mirtel::payments
