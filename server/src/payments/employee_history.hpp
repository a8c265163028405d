#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "storage/connection.hpp"

namespace mirtel::payments {

// The days of a history, both included; nullopt leaves that side open.
struct DayRange {
  std::optional<std::string> from;  // YYYY-MM-DD
  std::optional<std::string> to;
};

// One employee's payment history as the employee record shows it:
// `payroll` (the bank payments still under way, then the executed payments of
// the ledger, newest first), `extras` (the pay items, newest first) and
// `totals` (paid and still pending, in cents). Ledger entries count by the
// day they were paid, payments under way by the first day of their month (or
// the day their batch was made) and pay items by their date.
nlohmann::json employee_payment_history(storage::Connection& db, const std::string& company_id,
                                        const std::string& employee_id, const DayRange& days);

}  // namespace mirtel::payments
