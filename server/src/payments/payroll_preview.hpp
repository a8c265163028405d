#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "storage/connection.hpp"

namespace mirtel::payments {

// The monthly payroll of a competence month (YYYY-MM): every active employee
// of the company, by name, with the monthly amount of a fixed or mixed pay
// profile valid in that month (else 0), whether the IBAN is verified, and
// whether a salary of that month is already paid or on its way in a batch
// that has not ended, so that nobody is paid twice by mistake.
// {employees: [{employeeId, employeeName, employeeCode, monthlyAmountCents,
// salaryAlreadyExists, ibanVerified}]}
nlohmann::json payroll_preview_json(storage::Connection& db, const std::string& company_id,
                                    const std::string& period);

}  // namespace mirtel::payments
