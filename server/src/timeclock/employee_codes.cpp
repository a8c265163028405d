/*
 * Finds an employee by company and employee code, giving the id and the PIN hash (nullopt when
 * that column is NULL), or nullopt when no row matches.
 */
#include "timeclock/employee_codes.hpp"

namespace mirtel::timeclock {

std::optional<PunchingEmployee> find_employee_by_code(storage::Connection& db,
                                                      const std::string& company_id,
                                                      const std::string& employee_code) {
  auto query =
      db.prepare("SELECT id, pin_hash FROM employees WHERE company_id = ?1 AND employee_code = ?2");
  query.bind(1, company_id).bind(2, employee_code);
  if (!query.step()) return std::nullopt;
  return PunchingEmployee{query.text(0), query.optional_text(1)};
}

}  // namespace mirtel::timeclock
