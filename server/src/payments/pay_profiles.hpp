#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "common/clock.hpp"
#include "storage/connection.hpp"

namespace mirtel::payments {

// How an employee is paid. Defaults are those of a new profile.
struct PayProfile {
  std::string employee_id;
  std::string company_id;
  std::string scheme = "manual";  // manual, fixed, daily or mixed
  std::int64_t monthly_amount_cents = 0;
  std::int64_t daily_bonus_cents = 0;
  std::string pay_frequency = "monthly";  // monthly or weekly
  std::optional<std::int64_t> pay_day;    // 1–31, a hint
  std::optional<std::string> valid_from;  // YYYY-MM-DD
  std::optional<std::string> valid_to;
  std::optional<std::string> notes;
  Millis updated_at = 0;
};

// The profile of an employee of the company, or nullopt when none is stored.
std::optional<PayProfile> find_pay_profile(storage::Connection& db, const std::string& company_id,
                                           const std::string& employee_id);
// Inserts or replaces the employee's profile.
void save_pay_profile(storage::Connection& db, const PayProfile& profile, Millis now);
// The profile as the API answers it (scheme, monthlyAmountCents, …, updatedAt).
nlohmann::json pay_profile_json(const PayProfile& profile);

}  // namespace mirtel::payments
