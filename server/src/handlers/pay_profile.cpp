/*
 * Reads and updates an employee's pay profile, with the employee found by the path id inside the
 * caller's company. The update is a merge: it starts from the stored profile, or from a fresh one
 * holding only the employee and company ids. It then overwrites just the keys the body carries.
 * After that it validates the merged result, so the checks also cover stored values the body left
 * alone. Once saved, it emits an employee-changed event and answers with the profile read back
 * from the database.
 */
#include "handlers/pay_profile.hpp"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <string_view>

#include "app/body_fields.hpp"
#include "common/text_formats.hpp"
#include "http/api_error.hpp"
#include "payments/pay_profiles.hpp"
#include "people/employees.hpp"
#include "realtime/kinds.hpp"

namespace mirtel::handlers {
namespace {

// The accepted values for scheme and payFrequency. They are checked through is_one_of only after
// the merge.
constexpr std::array<std::string_view, 4> kSchemes{"manual", "fixed", "daily", "mixed"};
constexpr std::array<std::string_view, 2> kFrequencies{"monthly", "weekly"};
// Length caps for the take_* readers. kMaxCode bounds both scheme and payFrequency.
constexpr std::size_t kMaxCode = 20;
constexpr std::size_t kMaxDate = 32;
constexpr std::size_t kMaxNotes = 2000;

// Display labels for the body's keys, handed to context.body so that refusals name fields by them.
constexpr std::array kFieldLabels{
    app::FieldLabel{"scheme", "Schema"},
    app::FieldLabel{"monthlyAmountCents", "Importo mensile"},
    app::FieldLabel{"dailyBonusCents", "Bonus giornaliero"},
    app::FieldLabel{"payFrequency", "Frequenza"},
    app::FieldLabel{"payDay", "Giorno di paga"},
    app::FieldLabel{"validFrom", "Valido dal"},
    app::FieldLabel{"validTo", "Valido al"},
    app::FieldLabel{"notes", "Note"},
};

// A linear, exact and case-sensitive match, so "Fixed" is not accepted as "fixed".
template <std::size_t N>
bool is_one_of(const std::array<std::string_view, N>& values, std::string_view value) {
  return std::ranges::find(values, value) != values.end();
}

// An absent date passes. A present one must pass is_calendar_date, and the refusal names the field
// by its label.
void check_date(const std::optional<std::string>& date, std::string_view label) {
  if (date && !is_calendar_date(*date)) {
    throw http::unprocessable("La data “" + std::string(label) +
                              "” non è valida: usa il formato AAAA-MM-GG.");
  }
}

// The lookup uses both the company id and the path id, so an employee of another company answers
// 404 exactly like an unknown one.
people::Employee employee_of(app::RequestContext& context) {
  auto employee =
      people::find_employee(context.db(), context.company().id, context.param("employeeId"));
  if (!employee) throw http::not_found("Dipendente non trovato.");
  return std::move(*employee);
}

}  // namespace

http::Response get_pay_profile(app::RequestContext& context) {
  const auto employee = employee_of(context);
  const auto profile = payments::find_pay_profile(context.db(), employee.company_id, employee.id);
  // When the employee exists but has no profile, the answer is JSON null with status 200, not 404.
  return http::json_response(200, profile ? payments::pay_profile_json(*profile) : nullptr);
}

http::Response update_pay_profile(app::RequestContext& context) {
  const auto employee = employee_of(context);
  auto& db = context.db();
  // When nothing is stored, value_or builds a profile carrying only the two ids, so the first
  // PATCH creates it.
  auto profile = payments::find_pay_profile(db, employee.company_id, employee.id)
                     .value_or(payments::PayProfile{.employee_id = employee.id,
                                                    .company_id = employee.company_id});
  const auto& body = context.body(kFieldLabels);
  app::take_text(body, "scheme", profile.scheme, kMaxCode);
  app::take_integer(body, "monthlyAmountCents", profile.monthly_amount_cents, 0,
                    app::kMaxMoneyCents);
  app::take_integer(body, "dailyBonusCents", profile.daily_bonus_cents, 0, app::kMaxMoneyCents);
  app::take_text(body, "payFrequency", profile.pay_frequency, kMaxCode);
  // payDay is read inline rather than through a take_* helper. When the key is present, its value,
  // limited to 1 through 31, replaces the stored one.
  if (body.has("payDay")) profile.pay_day = body.optional_integer("payDay", 1, 31);
  app::take_optional_text(body, "validFrom", profile.valid_from, kMaxDate);
  app::take_optional_text(body, "validTo", profile.valid_to, kMaxDate);
  app::take_optional_text(body, "notes", profile.notes, kMaxNotes, app::Lines::kMultiple);

  // These checks come after every read, so they judge the merged profile and not just the body.
  if (!is_one_of(kSchemes, profile.scheme)) {
    throw http::unprocessable("Schema di pagamento non valido: usa manual, fixed, daily o mixed.");
  }
  if (!is_one_of(kFrequencies, profile.pay_frequency)) {
    throw http::unprocessable("Frequenza non valida: usa monthly o weekly.");
  }
  check_date(profile.valid_from, "Valido dal");
  check_date(profile.valid_to, "Valido al");
  payments::save_pay_profile(db, profile, context.now());

  context.emit({.kind = realtime::kinds::kEmployeeChanged,
                .company_id = employee.company_id,
                .employee_id = employee.id,
                .entity_id = employee.id});
  // The profile is read again after saving so the answer shows what save_pay_profile stored. The
  // dereference relies on the save having made the row findable.
  const auto saved = payments::find_pay_profile(db, employee.company_id, employee.id);
  return http::json_response(200, payments::pay_profile_json(*saved));
}

}  // namespace mirtel::handlers
