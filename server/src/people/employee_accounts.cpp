/*
 * Maps membership roles onto the four access levels and ranks them. On that ranking it decides
 * whether a company may set an account's password. It also counts and edits the memberships linked
 * to employees. Any role outside the known four counts as staff, both when reading a membership
 * and when ranking.
 */
#include "people/employee_accounts.hpp"

#include <array>

namespace mirtel::people {
namespace {

// The order of this array is the rank: a role's index is its access level.
constexpr std::array<std::string_view, 4> kRoles{"staff", "manager", "admin", "owner"};

}  // namespace

std::string access_role(std::string_view membership_role) {
  if (membership_role == "owner" || membership_role == "admin" || membership_role == "manager")
    return std::string(membership_role);
  return "staff";
}

// An unknown role gets 0, the same as staff, so it is never ranked above anyone.
int access_rank(std::string_view role) {
  for (std::size_t rank = 0; rank < kRoles.size(); ++rank) {
    if (kRoles[rank] == role) return static_cast<int>(rank);
  }
  return 0;
}

bool is_access_role(std::string_view role) {
  for (const auto known : kRoles) {
    if (known == role) return true;
  }
  return false;
}

// An account created in this same call is always allowed, before any other check. Otherwise the
// caller's role is normalised first, and the subject's role is ranked as given. A manager caller
// (1) may set the password of staff (0) or manager (1), but not of admin (2).
bool may_set_password(const PasswordSubject& subject) {
  if (subject.created_now) return true;
  return !subject.is_platform_admin && !subject.is_caller && subject.other_companies == 0 &&
         access_rank(subject.role) <= access_rank(access_role(subject.caller_role));
}

std::size_t other_company_count(storage::Connection& db, const std::string& user_id,
                                const std::string& company_id) {
  // COUNT always returns exactly one row, so the single step below always has a value to read.
  auto query =
      db.prepare("SELECT COUNT(*) FROM memberships WHERE user_id = ?1 AND company_id <> ?2");
  query.bind(1, user_id).bind(2, company_id);
  query.step();
  return static_cast<std::size_t>(query.integer(0));
}

void release_account(storage::Connection& db, const std::string& company_id,
                     const std::string& user_id, const std::string& employee_id) {
  auto others = db.prepare(
      "SELECT EXISTS (SELECT 1 FROM employees WHERE company_id = ?1 AND user_id = ?2 AND id <> "
      "?3)");
  others.bind(1, company_id).bind(2, user_id).bind(3, employee_id);
  others.step();
  // Another employee of the same company still uses the account, so its membership stays.
  if (others.boolean(0)) return;
  // Only a staff membership is removed; an owner, admin or manager keeps access.
  db.prepare("DELETE FROM memberships WHERE user_id = ?1 AND company_id = ?2 AND role = 'staff'")
      .bind(1, user_id)
      .bind(2, company_id)
      .execute();
}

// The role is written as given, with no check against the known levels. If there is no membership,
// nothing changes.
void set_membership_role(storage::Connection& db, const std::string& user_id,
                         const std::string& company_id, const std::string& role) {
  db.prepare("UPDATE memberships SET role = ?3 WHERE user_id = ?1 AND company_id = ?2")
      .bind(1, user_id)
      .bind(2, company_id)
      .bind(3, role)
      .execute();
}

}  // namespace mirtel::people
