#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/clock.hpp"
#include "security/token_keyring.hpp"
#include "storage/connection.hpp"

namespace mirtel::auth {

constexpr Millis kResetLinkLifetime = 30 * kMinute;

// A new single-use reset token for the user; answers the token.
std::string create_password_reset(storage::Connection& db, const security::TokenKeyring& keyring,
                                  const std::string& user_id, Millis now);

// Spends a valid token and every other open reset link of its user; answers
// the user's id, or nullopt when the token is unknown, used or expired.
std::optional<std::string> consume_password_reset(storage::Connection& db,
                                                  const security::TokenKeyring& keyring,
                                                  std::string_view token, Millis now);

}  // namespace mirtel::auth
