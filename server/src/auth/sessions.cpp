/*
 * Manages bearer sessions: tokens are random, stored as keyed hashes under the "session" purpose,
 * and looked up joined with their user. Each session's lifetime comes from the
 * session_duration_minutes platform setting at the moment it is created. Revocation sets
 * revoked_at rather than deleting, and the bulk revokers report the ids they ended through
 * RETURNING.
 */
#include "auth/sessions.hpp"

#include <charconv>

#include "common/ids.hpp"
#include "security/secrets.hpp"

namespace mirtel::auth {
namespace {

constexpr std::string_view kPurpose = "session";
// Used when the setting row is absent: 1440 minutes is one day.
constexpr Millis kDefaultDurationMinutes = 1440;

Millis session_duration(storage::Connection& db) {
  auto query =
      db.prepare("SELECT value FROM platform_settings WHERE key = 'session_duration_minutes'");
  Millis minutes = kDefaultDurationMinutes;
  if (query.step()) {
    const auto text = query.text(0);
    // If the value does not parse, from_chars leaves minutes untouched and the default stays;
    // trailing text is ignored, so "60abc" reads as 60.
    std::from_chars(text.data(), text.data() + text.size(), minutes);
  }
  // For example a setting of 60 gives sessions that last one hour.
  return minutes * kMinute;
}

std::vector<std::string> collect_ids(storage::Statement& query) {
  std::vector<std::string> ids;
  while (query.step()) ids.push_back(query.text(0));
  return ids;
}

}  // namespace

std::optional<Authenticated> authenticate(storage::Connection& db,
                                          const security::TokenKeyring& keyring,
                                          std::string_view token, Millis now) {
  // Unknown tokens, expired and revoked sessions all give no row; the user columns come from the
  // same query, so they reflect the user row as it is now.
  auto query = db.prepare(
      "SELECT u.id, u.email, u.display_name, u.password_hash, u.is_system_admin, u.role, s.id, "
      "s.device_id "
      "FROM sessions s JOIN users u ON u.id = s.user_id "
      "WHERE s.token_hash = ?1 AND s.revoked_at IS NULL AND s.expires_at > ?2");
  query.bind(1, keyring.hash(kPurpose, token)).bind(2, now);
  if (!query.step()) return std::nullopt;
  return Authenticated{User{query.text(0), query.text(1), query.text(2), query.text(3),
                            query.boolean(4), query.optional_text(5)},
                       SessionRef{query.text(6), query.optional_text(7)}};
}

bool is_session_active(storage::Connection& db, const std::string& session_id, Millis now) {
  auto query =
      db.prepare("SELECT 1 FROM sessions WHERE id = ?1 AND revoked_at IS NULL AND expires_at > ?2");
  query.bind(1, session_id).bind(2, now);
  // True when such a row exists; this checks by session id, not by token.
  return query.step();
}

IssuedSession create_session(storage::Connection& db, const security::TokenKeyring& keyring,
                             const std::string& user_id,
                             const std::optional<std::string>& device_id, Millis now) {
  IssuedSession session{new_id(), security::random_token()};
  // The duration setting is read on each creation, so a changed setting affects only sessions
  // created afterwards.
  db.prepare(
        "INSERT INTO sessions (id, token_hash, user_id, device_id, created_at, expires_at) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6)")
      .bind(1, session.id)
      .bind(2, keyring.hash(kPurpose, session.token))
      .bind(3, user_id)
      .bind(4, device_id)
      .bind(5, now)
      .bind(6, now + session_duration(db))
      .execute();
  return session;
}

void revoke_session(storage::Connection& db, const std::string& session_id, Millis now) {
  db.prepare("UPDATE sessions SET revoked_at = ?2 WHERE id = ?1 AND revoked_at IS NULL")
      .bind(1, session_id)
      .bind(2, now)
      .execute();
}

std::vector<std::string> revoke_device_sessions(storage::Connection& db,
                                                const std::string& device_id, Millis now) {
  // RETURNING hands back exactly the rows changed; sessions already revoked are excluded by the
  // guard and not listed.
  auto query = db.prepare(
      "UPDATE sessions SET revoked_at = ?2 WHERE device_id = ?1 AND revoked_at IS NULL RETURNING "
      "id");
  query.bind(1, device_id).bind(2, now);
  return collect_ids(query);
}

std::vector<std::string> revoke_user_sessions(storage::Connection& db, const std::string& user_id,
                                              Millis now) {
  auto query = db.prepare(
      "UPDATE sessions SET revoked_at = ?2 WHERE user_id = ?1 AND revoked_at IS NULL RETURNING id");
  query.bind(1, user_id).bind(2, now);
  return collect_ids(query);
}

}  // namespace mirtel::auth
