#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "storage/connection.hpp"

namespace mirtel::payments {

// The filters and page of the employee ledger, already checked.
struct LedgerQuery {
  std::int64_t page = 1;              // from 1
  std::int64_t page_size = 25;        // 1 to 100
  std::optional<std::string> period;  // YYYY-MM
  std::optional<std::string> payment_type;
  std::optional<std::string> employee_id;
  std::optional<std::string> search;  // trimmed, not blank
  std::optional<std::string> from;    // YYYY-MM-DD, inclusive
  std::optional<std::string> to;      // YYYY-MM-DD, inclusive
};

// One page of the company's executed employee payments, newest first:
// {items, total, totalCents}, the totals over every matching entry.
nlohmann::json ledger_page_json(storage::Connection& db, const std::string& company_id,
                                const LedgerQuery& query);

// One entry with its employee, batch and bank references, or nullopt when the
// company has no entry (source, id).
std::optional<nlohmann::json> ledger_entry_detail_json(storage::Connection& db,
                                                       const std::string& company_id,
                                                       const std::string& source,
                                                       const std::string& id);

}  // namespace mirtel::payments
