/*
 * Reads and writes the memberships table, which links users to companies with a role string, and
 * maps those strings to a rank that can be compared.
 */
#include "auth/memberships.hpp"

namespace mirtel::auth {

RoleRank rank_of(std::string_view membership_role) {
  // Matches are exact and case-sensitive: "Owner" or an empty role falls through to kMember.
  if (membership_role == "owner" || membership_role == "admin") return RoleRank::kAdmin;
  if (membership_role == "manager") return RoleRank::kManager;
  return RoleRank::kMember;
}

std::optional<std::string> membership_role(storage::Connection& db, const std::string& user_id,
                                           const std::string& company_id) {
  auto query = db.prepare("SELECT role FROM memberships WHERE user_id = ?1 AND company_id = ?2");
  query.bind(1, user_id).bind(2, company_id);
  // No row covers both a non-member and a missing company; the two are not told apart.
  if (!query.step()) return std::nullopt;
  return query.text(0);
}

std::vector<std::string> company_member_ids(storage::Connection& db,
                                            const std::string& company_id) {
  auto query = db.prepare("SELECT user_id FROM memberships WHERE company_id = ?1");
  query.bind(1, company_id);
  std::vector<std::string> ids;
  while (query.step()) ids.push_back(query.text(0));
  return ids;
}

void add_membership(storage::Connection& db, const std::string& user_id,
                    const std::string& company_id, const std::string& role, Millis now) {
  db.prepare(
        "INSERT INTO memberships (user_id, company_id, role, created_at) VALUES (?1, ?2, ?3, ?4)")
      .bind(1, user_id)
      .bind(2, company_id)
      .bind(3, role)
      .bind(4, now)
      .execute();
}

}  // namespace mirtel::auth
