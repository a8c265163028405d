/*
 * Reads and writes the single stored bank account of an employee and grades its IBAN.
 * find_bank_account requires both the employee and the company to match, so an employee's account
 * is not found through another company. save_bank_account inserts the row for that employee, or
 * overwrites it when the employee already has one. iban_state turns what find_bank_account answers
 * into the three states callers show.
 */
#include "payments/bank_accounts.hpp"

namespace mirtel::payments {

std::optional<EmployeeBankAccount> find_bank_account(storage::Connection& db,
                                                     const std::string& company_id,
                                                     const std::string& employee_id) {
  auto query = db.prepare(
      "SELECT iban, bic, bank_name, address_line1, address_line2, city, postal_code, country, "
      "iban_verified_at FROM employee_bank_accounts WHERE employee_id = ?1 AND company_id = ?2");
  // ?1 is the employee and ?2 the company, the reverse of the parameter order.
  query.bind(1, employee_id).bind(2, company_id);
  if (!query.step()) return std::nullopt;
  return EmployeeBankAccount{.employee_id = employee_id,
                             .company_id = company_id,
                             .iban = query.optional_text(0),
                             .bic = query.optional_text(1),
                             .bank_name = query.optional_text(2),
                             .address_line1 = query.optional_text(3),
                             .address_line2 = query.optional_text(4),
                             .city = query.optional_text(5),
                             .postal_code = query.optional_text(6),
                             .country = query.optional_text(7),
                             .iban_verified_at = query.optional_integer(8)};
}

// The conflict target is employee_id. An existing row has every detail field replaced by the value
// passed and updated_at set to now, so a caller that changes one field must pass the others as
// they were loaded.
void save_bank_account(storage::Connection& db, const EmployeeBankAccount& account, Millis now) {
  db.prepare(
        "INSERT INTO employee_bank_accounts (employee_id, company_id, iban, bic, bank_name, "
        "address_line1, address_line2, city, postal_code, country, iban_verified_at, updated_at) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12) "
        "ON CONFLICT (employee_id) DO UPDATE SET iban = excluded.iban, bic = excluded.bic, "
        "bank_name = excluded.bank_name, address_line1 = excluded.address_line1, "
        "address_line2 = excluded.address_line2, city = excluded.city, "
        "postal_code = excluded.postal_code, country = excluded.country, "
        "iban_verified_at = excluded.iban_verified_at, updated_at = excluded.updated_at")
      .bind(1, account.employee_id)
      .bind(2, account.company_id)
      .bind(3, account.iban)
      .bind(4, account.bic)
      .bind(5, account.bank_name)
      .bind(6, account.address_line1)
      .bind(7, account.address_line2)
      .bind(8, account.city)
      .bind(9, account.postal_code)
      .bind(10, account.country)
      .bind(11, account.iban_verified_at)
      .bind(12, now)
      .execute();
}

std::string_view iban_state(const std::optional<EmployeeBankAccount>& account) {
  // An absent account, a NULL IBAN and an empty IBAN all count as missing. Once an IBAN is
  // present, only iban_verified_at decides: set gives verified, unset gives pending.
  if (!account || !account->iban || account->iban->empty()) return "missing";
  return account->iban_verified_at ? "verified" : "pending";
}

}  // namespace mirtel::payments
