#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/clock.hpp"
#include "storage/connection.hpp"

namespace mirtel::payments {

// One executed payment to an employee. The employee's name and code are not
// copied: readers join the employee.
struct LedgerEntry {
  std::string id;
  std::string company_id;
  std::string employee_id;
  std::string source;       // employee_payment, payroll_item, legacy_import
  std::string source_kind;  // manual, auto or legacy
  std::string method;       // cash or bank
  std::string payment_type;
  std::optional<std::string> period;  // YYYY-MM
  std::int64_t amount_cents = 0;
  std::optional<std::string> reference;
  std::optional<std::string> batch_id;
  std::optional<std::string> item_id;
  std::string paid_on;  // YYYY-MM-DD, the company's day of executed_at
  Millis executed_at = 0;
  std::optional<std::string> payment_reference;
  std::optional<std::string> provider_transaction_id;
  std::optional<std::string> notes;
  std::optional<std::string> created_by;
  Millis created_at = 0;
};

// Writes the entry (a new id when it has none); answers its id.
std::string insert_ledger_entry(storage::Connection& db, LedgerEntry entry);
// The entry of the company with this source and id, or nullopt.
std::optional<LedgerEntry> find_ledger_entry(storage::Connection& db, const std::string& company_id,
                                             const std::string& source, const std::string& id);

// The company's calendar day (YYYY-MM-DD) of an instant, in its time zone.
std::string company_day(storage::Connection& db, const std::string& company_id, Millis instant);
// The calendar day of an instant in a time zone (UTC for an unknown zone).
std::string local_day(Millis instant, const std::string& zone);

}  // namespace mirtel::payments
