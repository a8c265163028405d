/*
 * Decides who may countersign an employee bank payment request, or refuses it with 422. It checks
 * whether any salary line pays the employee linked to the caller's own user. A named approver is
 * always checked, even when the request did not need one. The approver must be found by email,
 * must differ from the caller, and must hold at least the admin rank in the company.
 */
#include "payments/second_approver.hpp"

#include <algorithm>

#include "auth/memberships.hpp"
#include "auth/users.hpp"
#include "http/api_error.hpp"
#include "payments/payment_codes.hpp"

namespace mirtel::payments {

std::optional<std::string> checked_second_approver(storage::Connection& db,
                                                   const std::string& company_id,
                                                   const std::string& caller_user_id,
                                                   const EmployeePaymentRequest& request) {
  const bool pays_own_salary =
      std::ranges::any_of(request.lines, [&](const EmployeePaymentLine& line) {
        return line.payment_type == kSalary && line.employee.user_id == caller_user_id;
      });
  if (!request.second_approver_email) {
    if (pays_own_salary) {
      throw http::unprocessable(
          "Il pagamento IBAN include il tuo stipendio: indica come secondo approvatore "
          "l’email di un owner o admin della società diverso da te.");
    }
    return std::nullopt;
  }
  // The role is looked up only for a user who was found, so a missing user and a missing
  // membership both end in the same refusal.
  const auto approver = auth::find_user_by_email(db, *request.second_approver_email);
  const auto role =
      approver ? auth::membership_role(db, approver->id, company_id) : std::optional<std::string>();
  if (!approver || approver->id == caller_user_id || !role ||
      auth::rank_of(*role) < auth::RoleRank::kAdmin) {
    throw http::unprocessable(
        "Il secondo approvatore deve essere un owner o admin della società diverso da te.");
  }
  return approver->id;
}

}  // namespace mirtel::payments
