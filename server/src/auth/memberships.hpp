#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/clock.hpp"
#include "storage/connection.hpp"

namespace mirtel::auth {

// What a membership role allows, lowest first. "owner" and "admin" are
// company administrators; any role the server does not know is a member.
enum class RoleRank { kMember = 0, kManager = 1, kAdmin = 2 };

RoleRank rank_of(std::string_view membership_role);

// The caller's role in the company, or nullopt when not a member (or no such
// company).
std::optional<std::string> membership_role(storage::Connection& db, const std::string& user_id,
                                           const std::string& company_id);
std::vector<std::string> company_member_ids(storage::Connection& db, const std::string& company_id);
void add_membership(storage::Connection& db, const std::string& user_id,
                    const std::string& company_id, const std::string& role, Millis now);

}  // namespace mirtel::auth
