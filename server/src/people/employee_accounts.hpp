#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "storage/connection.hpp"

namespace mirtel::people {

// The app account of an employee and its access level in the company, as the
// access dialog names it: owner, admin, manager or staff (any other
// membership role reads as staff).
std::string access_role(std::string_view membership_role);
// The access levels in order: staff 0, manager 1, admin 2, owner 3.
int access_rank(std::string_view role);
bool is_access_role(std::string_view role);

// What decides whether the company may set an account's password.
struct PasswordSubject {
  bool created_now = false;
  bool is_platform_admin = false;
  bool is_caller = false;
  // Companies other than this one where the account is a member.
  std::size_t other_companies = 0;
  std::string role;         // the account's access level in this company
  std::string caller_role;  // the caller's
};

// A company may set the password only of an account it creates now, or of one
// that belongs to it alone: a member of no other company, no platform
// administrator, not the caller's own and not above the caller's level.
bool may_set_password(const PasswordSubject& subject);

// The number of companies besides company_id where the user is a member.
std::size_t other_company_count(storage::Connection& db, const std::string& user_id,
                                const std::string& company_id);

// Called when an employee stops using the account: the plain staff
// membership that linking gave it ends, unless another employee of the
// company still uses the account. Higher memberships stay.
void release_account(storage::Connection& db, const std::string& company_id,
                     const std::string& user_id, const std::string& employee_id);

void set_membership_role(storage::Connection& db, const std::string& user_id,
                         const std::string& company_id, const std::string& role);

}  // namespace mirtel::people
