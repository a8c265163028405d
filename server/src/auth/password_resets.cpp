/*
 * Issues single-use password-reset tokens, storing only their keyed hash under the
 * "password-reset" purpose, and consumes them by that hash while unused and unexpired.
 */
#include "auth/password_resets.hpp"

#include "common/ids.hpp"
#include "security/secrets.hpp"

namespace mirtel::auth {
namespace {
constexpr std::string_view kPurpose = "password-reset";
}

std::string create_password_reset(storage::Connection& db, const security::TokenKeyring& keyring,
                                  const std::string& user_id, Millis now) {
  auto token = security::random_token();
  db.prepare(
        "INSERT INTO password_resets (id, user_id, token_hash, created_at, expires_at) VALUES (?1, "
        "?2, ?3, ?4, ?5)")
      .bind(1, new_id())
      .bind(2, user_id)
      .bind(3, keyring.hash(kPurpose, token))
      .bind(4, now)
      .bind(5, now + kResetLinkLifetime)
      .execute();
  // The raw token goes back to the caller only; it cannot be recovered from the table afterwards.
  return token;
}

std::optional<std::string> consume_password_reset(storage::Connection& db,
                                                  const security::TokenKeyring& keyring,
                                                  std::string_view token, Millis now) {
  auto query = db.prepare(
      "SELECT user_id FROM password_resets WHERE token_hash = ?1 AND used_at IS NULL AND "
      "expires_at > ?2");
  query.bind(1, keyring.hash(kPurpose, token)).bind(2, now);
  // Expiry is strict: a token whose expires_at equals now is refused.
  if (!query.step()) return std::nullopt;
  auto user_id = query.text(0);
  // Filtering by user_id instead of token_hash is what spends the user's other open links along
  // with this one.
  db.prepare("UPDATE password_resets SET used_at = ?2 WHERE user_id = ?1 AND used_at IS NULL")
      .bind(1, user_id)
      .bind(2, now)
      .execute();
  return user_id;
}

}  // namespace mirtel::auth
