#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/clock.hpp"
#include "storage/connection.hpp"

namespace mirtel::payments {

// An employee's bank account as stored: the IBAN normalised (no blanks, upper
// case), verified once iban_verified_at is set.
struct EmployeeBankAccount {
  std::string employee_id;
  std::string company_id;
  std::optional<std::string> iban;
  std::optional<std::string> bic;
  std::optional<std::string> bank_name;
  std::optional<std::string> address_line1;
  std::optional<std::string> address_line2;
  std::optional<std::string> city;
  std::optional<std::string> postal_code;
  std::optional<std::string> country;
  std::optional<Millis> iban_verified_at;
};

// The account of an employee of the company, or nullopt when none is stored.
std::optional<EmployeeBankAccount> find_bank_account(storage::Connection& db,
                                                     const std::string& company_id,
                                                     const std::string& employee_id);
// Inserts or replaces the employee's account.
void save_bank_account(storage::Connection& db, const EmployeeBankAccount& account, Millis now);

// "verified" (an IBAN the bank verified), "pending" (an IBAN not verified) or
// "missing".
std::string_view iban_state(const std::optional<EmployeeBankAccount>& account);

}  // namespace mirtel::payments
