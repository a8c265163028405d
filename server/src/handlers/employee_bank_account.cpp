/*
 * Stores one employee's IBAN, BIC and beneficiary address for this company. The IBAN is required,
 * normalised, and refused with the text from iban_problem before anything else is read or written.
 * The other fields go onto the stored record, or onto a new one keyed by employee and company,
 * then the profile is touched, an employee-changed event is emitted and the answer shows only the
 * masked IBAN.
 */
#include "handlers/employee_bank_account.hpp"

#include <array>
#include <nlohmann/json.hpp>

#include "app/body_fields.hpp"
#include "common/instant.hpp"
#include "common/json_values.hpp"
#include "common/text_formats.hpp"
#include "http/api_error.hpp"
#include "payments/bank_accounts.hpp"
#include "payments/iban.hpp"
#include "people/employee_profiles.hpp"
#include "people/employees.hpp"
#include "realtime/kinds.hpp"

namespace mirtel::handlers {
namespace {

constexpr std::size_t kMaxIban = 64;
constexpr std::size_t kMaxBic = 20;
constexpr std::size_t kMaxAddress = 200;
constexpr std::size_t kMaxPostalCode = 20;

constexpr std::array kFieldLabels{
    app::FieldLabel{"iban", "IBAN"},
    app::FieldLabel{"bic", "BIC / SWIFT"},
    app::FieldLabel{"addressLine1", "Indirizzo del dipendente"},
    app::FieldLabel{"addressLine2", "Indirizzo (riga 2)"},
    app::FieldLabel{"city", "Città"},
    app::FieldLabel{"postalCode", "CAP"},
    app::FieldLabel{"country", "Paese"},
};

bool is_country_code(std::string_view text) {
  // Exactly two ASCII capitals; it runs after upper-casing, so "it" and "IT" pass while "ITA" and
  // "I1" fail.
  return text.size() == 2 && text[0] >= 'A' && text[0] <= 'Z' && text[1] >= 'A' && text[1] <= 'Z';
}

}  // namespace

http::Response save_employee_bank_account(app::RequestContext& context) {
  auto& db = context.db();
  const auto employee =
      people::find_employee(db, context.company().id, context.param("employeeId"));
  if (!employee) throw http::not_found("Dipendente non trovato.");

  const auto& body = context.body(kFieldLabels);
  // The check judges the normalised form, and that is also the form stored and masked.
  const auto iban = payments::normalize_iban(body.text("iban", true, kMaxIban));
  if (const auto problem = payments::iban_problem(iban)) throw http::unprocessable(*problem);

  // An employee with no stored account starts from one that carries only the two ids, so optional
  // fields the body leaves out stay empty.
  auto account = payments::find_bank_account(db, employee->company_id, employee->id)
                     .value_or(payments::EmployeeBankAccount{.employee_id = employee->id,
                                                             .company_id = employee->company_id});
  account.iban = iban;
  app::take_optional_text(body, "bic", account.bic, kMaxBic);
  // The BIC is stored upper case.
  if (account.bic) account.bic = upper_ascii(std::move(*account.bic));
  app::take_optional_text(body, "addressLine1", account.address_line1, kMaxAddress);
  app::take_optional_text(body, "addressLine2", account.address_line2, kMaxAddress);
  app::take_optional_text(body, "city", account.city, kMaxAddress);
  app::take_optional_text(body, "postalCode", account.postal_code, kMaxPostalCode);
  app::take_optional_text(body, "country", account.country, kMaxPostalCode);
  if (account.country) {
    account.country = upper_ascii(std::move(*account.country));
    if (!is_country_code(*account.country)) {
      throw http::unprocessable("Il paese deve essere un codice di due lettere, ad esempio IT.");
    }
  }
  // Without verification the IBAN is kept but stays unusable for payments.
  account.iban_verified_at =
      body.flag("verify", true) ? std::optional(context.now()) : std::nullopt;
  // verify defaults to true, so a body without it stamps the current time, while verify false also
  // clears a verification stored earlier.
  payments::save_bank_account(db, account, context.now());
  people::touch_profile(db, employee->company_id, employee->id, context.now());

  context.emit({.kind = realtime::kinds::kEmployeeChanged,
                .company_id = employee->company_id,
                .employee_id = employee->id,
                .entity_id = employee->id});
  // Only the masked IBAN is sent back; the full one stays on the server.
  return http::json_response(200, {{"ibanMasked", payments::mask_iban(iban)},
                                   {"bic", text_or_null(account.bic)},
                                   {"ibanVerifiedAt", instant_or_null(account.iban_verified_at)}});
}

}  // namespace mirtel::handlers
