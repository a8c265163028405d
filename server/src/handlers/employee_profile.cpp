/*
 * Serves the reading and partial update of an employee's extended profile, together with the bank
 * coordinates kept in a separate bank account record. Both handlers first resolve the path's
 * employee within the request's company. Both answer through profile_json, built from a fresh
 * database read of the profile and the bank account. The update walks the field table
 * people::kProfileFields and touches only keys the body carries: number kinds go through
 * whole_number and text kinds through profile_text. The bank keys go through take_bank_keys, and
 * the account is saved only when it changed, before the profile is saved and an employee-changed
 * event is emitted.
 */
#include "handlers/employee_profile.hpp"

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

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

// Length caps for the body readers. Notes fields get kMaxNotes and may span several lines; every
// other profile text gets kMaxText on a single line.
constexpr std::size_t kMaxText = 200;
constexpr std::size_t kMaxNotes = 4000;
constexpr std::size_t kMaxIban = 64;
constexpr std::size_t kMaxBic = 20;

// Inclusive bounds that a number field's value must fall within.
struct Range {
  std::int64_t min;
  std::int64_t max;
};

// Maps a number kind to its bounds. For example, a kMonth value must be 1 to 12, a kYear 1900 to
// 2200, and kMinutes 0 to 1440, the minutes in one day. Any other kind gets {0, 0}, so only zero
// would pass whole_number.
Range range_of(people::ProfileKind kind) {
  switch (kind) {
    case people::ProfileKind::kMonth:
      return {1, 12};
    case people::ProfileKind::kYear:
      return {1900, 2200};
    case people::ProfileKind::kCount:
      return {0, 1000};
    case people::ProfileKind::kCents:
      return {0, app::kMaxMoneyCents};
    case people::ProfileKind::kMinutes:
      return {0, 24 * 60};
    default:
      break;
  }
  return {0, 0};
}

// Wraps a label in typographic quotes for the Italian messages.
std::string quoted(std::string_view label) { return "“" + std::string(label) + "”"; }

// A whole number in the field's range, or null. A number with a fraction
// (7.5 months) fails validation like one out of range; 12.0 reads as 12.
std::optional<std::int64_t> whole_number(const nlohmann::json& value,
                                         const people::ProfileField& field) {
  if (value.is_null()) return std::nullopt;
  // A string such as "12" is refused with bad_request, unlike the unprocessable refusals below for
  // numbers that break the field's rules.
  if (!value.is_number()) {
    throw http::bad_request("Richiesta non valida: il campo " + quoted(field.label) +
                            " deve essere un numero.");
  }
  const auto [min, max] = range_of(field.kind);
  const auto out_of_range = [&] {
    return http::unprocessable("Il campo " + quoted(field.label) + " deve essere tra " +
                               std::to_string(min) + " e " + std::to_string(max) + ".");
  };
  // A float is checked for being finite and integral before its range. So 7.5 fails as not whole,
  // while 13.0 for a month fails as out of range. The cast to int64 happens only after the range
  // check has bounded the value.
  if (value.is_number_float()) {
    const double number = value.get<double>();
    if (!std::isfinite(number) || number != std::floor(number)) {
      throw http::unprocessable("Il campo " + quoted(field.label) +
                                " deve essere un numero intero.");
    }
    if (number < static_cast<double>(min) || number > static_cast<double>(max))
      throw out_of_range();
    return static_cast<std::int64_t>(number);
  }
  // A huge unsigned value is refused here as out of range, before get<std::int64_t> could read it
  // into a signed type it may not fit.
  if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(max))
    throw out_of_range();
  const auto number = value.get<std::int64_t>();
  if (number < min || number > max) throw out_of_range();
  return number;
}

// Reads a text field with the limits of its kind and trims it. An absent or blank result becomes
// nullopt, which the update stores to clear the field. kUpperText values are upper-cased in ASCII,
// and kDate values must be calendar dates written AAAA-MM-GG.
std::optional<std::string> profile_text(const app::JsonBody& body,
                                        const people::ProfileField& field) {
  const bool notes = field.kind == people::ProfileKind::kNotes;
  auto text = body.optional_text(field.key, notes ? kMaxNotes : kMaxText,
                                 notes ? app::Lines::kMultiple : app::Lines::kSingle);
  if (text) text = app::trim(*text);
  if (!text || text->empty()) return std::nullopt;
  if (field.kind == people::ProfileKind::kUpperText) text = upper_ascii(std::move(*text));
  if (field.kind == people::ProfileKind::kDate && !is_calendar_date(*text)) {
    throw http::unprocessable("La data " + quoted(field.label) +
                              " non è valida: usa il formato AAAA-MM-GG.");
  }
  return text;
}

// Text for IBAN and BIC: trimmed, upper-cased in ASCII, and blank treated as absent. For example,
// " ab12 " becomes "AB12".
std::optional<std::string> bank_text(const app::JsonBody& body, std::string_view key,
                                     std::size_t max_length) {
  auto text = body.optional_text(key, max_length);
  if (text) text = upper_ascii(app::trim(*text));
  if (!text || text->empty()) return std::nullopt;
  return text;
}

// Writes one key per profile field, then the bank keys. Number fields are read from
// profile.numbers and text fields from profile.texts with at(). The profile must therefore hold an
// entry for every field key, or at() throws.
nlohmann::json profile_json(const people::EmployeeProfile& profile,
                            const std::optional<payments::EmployeeBankAccount>& bank) {
  nlohmann::json answer = nlohmann::json::object();
  for (const auto& field : people::kProfileFields) {
    if (people::is_number_kind(field.kind)) {
      const auto& value = profile.numbers.at(std::string(field.key));
      answer[std::string(field.key)] = value ? nlohmann::json(*value) : nlohmann::json(nullptr);
    } else {
      answer[std::string(field.key)] = text_or_null(profile.texts.at(std::string(field.key)));
    }
  }
  // Without a stored account, an empty one stands in, so every bank key is still written.
  const auto account = bank.value_or(payments::EmployeeBankAccount{});
  answer["iban"] = text_or_null(account.iban);
  answer["bankName"] = text_or_null(account.bank_name);
  answer["bic"] = text_or_null(account.bic);
  // The verification instant is shown only while an IBAN is stored.
  answer["ibanVerifiedAt"] = account.iban ? instant_or_null(account.iban_verified_at) : nullptr;
  answer["bankAddressLine1"] = text_or_null(account.address_line1);
  answer["bankAddressLine2"] = text_or_null(account.address_line2);
  answer["bankCity"] = text_or_null(account.city);
  answer["bankPostalCode"] = text_or_null(account.postal_code);
  answer["bankCountry"] = text_or_null(account.country);
  answer["updatedAt"] = instant_or_null(profile.updated_at);
  return answer;
}

// The bank keys of the sheet (IBAN, bank name, BIC) onto the employee's bank
// account; the address stays. Answers whether the account changed.
bool take_bank_keys(const app::JsonBody& body, payments::EmployeeBankAccount& account) {
  bool changed = false;
  // Only keys present in the body are touched, so a PATCH without "iban" keeps both the IBAN and
  // its verification.
  if (body.has("iban")) {
    auto iban = bank_text(body, "iban", kMaxIban);
    // Normalizing may leave nothing. That empty result clears the IBAN just as a blank one does.
    if (iban) iban = payments::normalize_iban(*iban);
    if (iban && iban->empty()) iban.reset();
    // Any different IBAN, including clearing it, drops the verification instant, since that
    // instant belonged to the old value. Resending the same IBAN keeps the verification.
    if (iban != account.iban) {
      account.iban = std::move(iban);
      account.iban_verified_at.reset();
      changed = true;
    }
  }
  if (body.has("bankName")) {
    auto name = body.optional_text("bankName", kMaxText);
    if (name) name = app::trim(*name);
    if (name && name->empty()) name.reset();
    // The comparison runs before the move, so it sees the stored name. Once changed is true it
    // stays true.
    changed = changed || name != account.bank_name;
    account.bank_name = std::move(name);
  }
  if (body.has("bic")) {
    auto bic = bank_text(body, "bic", kMaxBic);
    changed = changed || bic != account.bic;
    account.bic = std::move(bic);
  }
  return changed;
}

// The lookup uses the request's company, so an employee id of another company also answers 404.
people::Employee employee_of(app::RequestContext& context) {
  auto employee =
      people::find_employee(context.db(), context.company().id, context.param("employeeId"));
  if (!employee) throw http::not_found("Dipendente non trovato.");
  return std::move(*employee);
}

}  // namespace

http::Response get_employee_profile(app::RequestContext& context) {
  const auto employee = employee_of(context);
  auto& db = context.db();
  return http::json_response(
      200, profile_json(people::find_profile(db, employee.company_id, employee.id),
                        payments::find_bank_account(db, employee.company_id, employee.id)));
}

// The bank account is written before the profile. The answer reads both back from the database, so
// it shows what was stored rather than the in-memory copies.
http::Response update_employee_profile(app::RequestContext& context) {
  const auto employee = employee_of(context);
  auto& db = context.db();
  const auto& body = context.body();
  auto profile = people::find_profile(db, employee.company_id, employee.id);
  for (const auto& field : people::kProfileFields) {
    if (!body.has(field.key)) continue;
    const std::string key(field.key);
    if (people::is_number_kind(field.kind)) {
      // at(key) finds the key because has(key) passed above. A JSON null stores an empty number,
      // clearing the field.
      profile.numbers[key] = whole_number(body.value().at(key), field);
    } else {
      profile.texts[key] = profile_text(body, field);
    }
  }
  // With no stored account, a new one tied to this employee and company is built. It is saved only
  // if the body set a bank key to a different value.
  auto account = payments::find_bank_account(db, employee.company_id, employee.id)
                     .value_or(payments::EmployeeBankAccount{.employee_id = employee.id,
                                                             .company_id = employee.company_id});
  if (take_bank_keys(body, account)) payments::save_bank_account(db, account, context.now());
  people::save_profile(db, employee.company_id, employee.id, profile, context.now());

  // Emitted after both writes, with the employee as the changed entity.
  context.emit({.kind = realtime::kinds::kEmployeeChanged,
                .company_id = employee.company_id,
                .employee_id = employee.id,
                .entity_id = employee.id});
  return http::json_response(
      200, profile_json(people::find_profile(db, employee.company_id, employee.id),
                        payments::find_bank_account(db, employee.company_id, employee.id)));
}

}  // namespace mirtel::handlers
