#include "payments/payroll_preview.hpp"

#include <unordered_set>

namespace mirtel::payments {
namespace {

// Employees whose salary of the month is recorded in the ledger, or is an item
// of an employee batch that has not reached a final status (a draft waiting
// for the bank's configuration, a transfer waiting for authorisation…).
std::unordered_set<std::string> salaried_employees(storage::Connection& db,
                                                   const std::string& company_id,
                                                   const std::string& period) {
  auto query = db.prepare(
      "SELECT l.employee_id FROM payment_ledger l"
      " WHERE l.company_id = ?1 AND l.period = ?2 AND l.payment_type = 'salary'"
      " UNION "
      "SELECT i.employee_id FROM payment_batches b JOIN payment_items i ON i.batch_id = b.id"
      " WHERE b.company_id = ?1 AND b.domain = 'employee' AND b.period = ?2"
      " AND i.payment_type = 'salary' AND i.employee_id IS NOT NULL"
      " AND b.status NOT IN ('paid', 'partially_paid', 'failed', 'rejected', 'cancelled')");
  query.bind(1, company_id).bind(2, period);
  std::unordered_set<std::string> ids;
  while (query.step()) ids.insert(query.text(0));
  return ids;
}

}  // namespace

nlohmann::json payroll_preview_json(storage::Connection& db, const std::string& company_id,
                                    const std::string& period) {
  const auto salaried = salaried_employees(db, company_id, period);
  auto query = db.prepare(
      "SELECT e.id, e.first_name, e.last_name, e.employee_code,"
      " CASE WHEN p.scheme IN ('fixed', 'mixed')"
      " AND (p.valid_from IS NULL OR p.valid_from <= ?3)"
      " AND (p.valid_to IS NULL OR p.valid_to >= ?2)"
      " THEN p.monthly_amount_cents ELSE 0 END,"
      " CASE WHEN a.iban IS NOT NULL AND a.iban <> '' AND a.iban_verified_at IS NOT NULL"
      " THEN 1 ELSE 0 END"
      " FROM employees e"
      " LEFT JOIN pay_profiles p ON p.employee_id = e.id"
      " LEFT JOIN employee_bank_accounts a ON a.employee_id = e.id"
      " WHERE e.company_id = ?1 AND e.status = 'active'"
      " ORDER BY lower(e.last_name), lower(e.first_name), e.employee_code, e.id");
  // The month's first day and the last it can have: text comparisons of YYYY-MM-DD days.
  query.bind(1, company_id).bind(2, period + "-01").bind(3, period + "-31");
  auto employees = nlohmann::json::array();
  while (query.step()) {
    auto id = query.text(0);
    const bool already = salaried.contains(id);
    employees.push_back({
        {"employeeId", std::move(id)},
        {"employeeName", query.text(1) + ' ' + query.text(2)},
        {"employeeCode", query.text(3)},
        {"monthlyAmountCents", query.integer(4)},
        {"salaryAlreadyExists", already},
        {"ibanVerified", query.boolean(5)},
    });
  }
  return {{"employees", std::move(employees)}};
}

}  // namespace mirtel::payments
