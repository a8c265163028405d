/*
 * Reads, saves and renders an employee's pay profile, stored as one row per employee.
 * find_pay_profile reads it for a given company. save_pay_profile upserts it keyed on the employee
 * and stamps it with the given time. pay_profile_json turns it into the camelCase object the API
 * answers.
 */
#include "payments/pay_profiles.hpp"

#include <nlohmann/json.hpp>

#include "common/instant.hpp"
#include "common/json_values.hpp"

namespace mirtel::payments {

std::optional<PayProfile> find_pay_profile(storage::Connection& db, const std::string& company_id,
                                           const std::string& employee_id) {
  auto query = db.prepare(
      "SELECT scheme, monthly_amount_cents, daily_bonus_cents, pay_frequency, pay_day, "
      "valid_from, valid_to, notes, updated_at FROM pay_profiles "
      "WHERE employee_id = ?1 AND company_id = ?2");
  query.bind(1, employee_id).bind(2, company_id);
  // No stored row gives nullopt, which a caller can treat as a PayProfile with its default values.
  if (!query.step()) return std::nullopt;
  // pay_day, validity dates and notes may be absent in the row; the other columns are read as
  // always present.
  return PayProfile{.employee_id = employee_id,
                    .company_id = company_id,
                    .scheme = query.text(0),
                    .monthly_amount_cents = query.integer(1),
                    .daily_bonus_cents = query.integer(2),
                    .pay_frequency = query.text(3),
                    .pay_day = query.optional_integer(4),
                    .valid_from = query.optional_text(5),
                    .valid_to = query.optional_text(6),
                    .notes = query.optional_text(7),
                    .updated_at = query.integer(8)};
}

// The conflict key is employee_id alone, and company_id is not in the update list, so a replaced
// row keeps its original company. updated_at comes from now, not from profile.updated_at.
void save_pay_profile(storage::Connection& db, const PayProfile& profile, Millis now) {
  db.prepare(
        "INSERT INTO pay_profiles (employee_id, company_id, scheme, monthly_amount_cents, "
        "daily_bonus_cents, pay_frequency, pay_day, valid_from, valid_to, notes, updated_at) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11) "
        "ON CONFLICT (employee_id) DO UPDATE SET scheme = excluded.scheme, "
        "monthly_amount_cents = excluded.monthly_amount_cents, "
        "daily_bonus_cents = excluded.daily_bonus_cents, pay_frequency = excluded.pay_frequency, "
        "pay_day = excluded.pay_day, valid_from = excluded.valid_from, "
        "valid_to = excluded.valid_to, notes = excluded.notes, updated_at = excluded.updated_at")
      .bind(1, profile.employee_id)
      .bind(2, profile.company_id)
      .bind(3, profile.scheme)
      .bind(4, profile.monthly_amount_cents)
      .bind(5, profile.daily_bonus_cents)
      .bind(6, profile.pay_frequency)
      .bind(7, profile.pay_day)
      .bind(8, profile.valid_from)
      .bind(9, profile.valid_to)
      .bind(10, profile.notes)
      .bind(11, now)
      .execute();
}

// An absent pay_day becomes JSON null rather than 0, and updated_at is rendered through
// format_instant instead of as raw milliseconds.
nlohmann::json pay_profile_json(const PayProfile& profile) {
  return {{"scheme", profile.scheme},
          {"monthlyAmountCents", profile.monthly_amount_cents},
          {"dailyBonusCents", profile.daily_bonus_cents},
          {"payFrequency", profile.pay_frequency},
          {"payDay", profile.pay_day ? nlohmann::json(*profile.pay_day) : nlohmann::json(nullptr)},
          {"validFrom", text_or_null(profile.valid_from)},
          {"validTo", text_or_null(profile.valid_to)},
          {"notes", text_or_null(profile.notes)},
          {"updatedAt", format_instant(profile.updated_at)}};
}

}  // namespace mirtel::payments
