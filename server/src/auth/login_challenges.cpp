/*
 * Persists the state of one sign-in attempt: a challenge row is created for an email (and a user
 * when known), then updated as password failures, a password success, emailed codes and code
 * failures happen, until it is completed or purged. Each function writes one set of columns by id.
 * None of them checks the limits or expiry itself; Challenge::is_open and the constants in the
 * header serve for that.
 */
#include "auth/login_challenges.hpp"

#include "common/ids.hpp"

namespace mirtel::auth {

std::string create_challenge(storage::Connection& db, const std::string& email,
                             const std::optional<std::string>& user_id, Millis now) {
  auto id = new_id();
  db.prepare(
        "INSERT INTO login_challenges (id, email, user_id, created_at, expires_at) VALUES (?1, ?2, "
        "?3, ?4, ?5)")
      .bind(1, id)
      .bind(2, email)
      .bind(3, user_id)
      .bind(4, now)
      .bind(5, now + kChallengeLifetime)
      .execute();
  return id;
}

std::optional<Challenge> find_challenge(storage::Connection& db, const std::string& id) {
  auto query = db.prepare(
      "SELECT id, email, user_id, expires_at, password_failures, password_verified_at, code_hash, "
      "code_sent_at, "
      "code_expires_at, code_failures, completed_at FROM login_challenges WHERE id = ?1");
  query.bind(1, id);
  if (!query.step()) return std::nullopt;
  // Challenge is filled by position, so the column order of the SELECT must match its field order;
  // nullable columns use the optional readers.
  return Challenge{query.text(0),
                   query.text(1),
                   query.optional_text(2),
                   query.integer(3),
                   static_cast<int>(query.integer(4)),
                   query.optional_integer(5),
                   query.optional_text(6),
                   query.optional_integer(7),
                   query.optional_integer(8),
                   static_cast<int>(query.integer(9)),
                   query.optional_integer(10)};
}

void record_password_failure(storage::Connection& db, const std::string& id) {
  // Incremented inside SQL rather than read and written back, so two failures recorded together
  // both count.
  db.prepare("UPDATE login_challenges SET password_failures = password_failures + 1 WHERE id = ?1")
      .bind(1, id)
      .execute();
}

void mark_password_verified(storage::Connection& db, const std::string& id, Millis now) {
  db.prepare("UPDATE login_challenges SET password_verified_at = ?2 WHERE id = ?1")
      .bind(1, id)
      .bind(2, now)
      .execute();
}

void store_code(storage::Connection& db, const std::string& id, const std::string& code_hash,
                Millis now) {
  // Both timestamps restart from now: code_expires_at becomes now plus kCodeLifetime.
  db.prepare(
        "UPDATE login_challenges SET code_hash = ?2, code_sent_at = ?3, code_expires_at = ?4 "
        "WHERE id = ?1")
      .bind(1, id)
      .bind(2, code_hash)
      .bind(3, now)
      .bind(4, now + kCodeLifetime)
      .execute();
}

void record_code_failure(storage::Connection& db, const std::string& id) {
  db.prepare("UPDATE login_challenges SET code_failures = code_failures + 1 WHERE id = ?1")
      .bind(1, id)
      .execute();
}

void complete_challenge(storage::Connection& db, const std::string& id, Millis now) {
  // Not guarded by completed_at IS NULL, so a second call moves completed_at to the later time.
  db.prepare("UPDATE login_challenges SET completed_at = ?2, code_hash = NULL WHERE id = ?1")
      .bind(1, id)
      .bind(2, now)
      .execute();
}

void end_user_challenges(storage::Connection& db, const std::string& user_id, Millis now) {
  // Only attempts still in progress are touched, so completed ones keep their completion time.
  db.prepare(
        "UPDATE login_challenges SET completed_at = ?2, code_hash = NULL WHERE user_id = ?1 AND "
        "completed_at IS NULL")
      .bind(1, user_id)
      .bind(2, now)
      .execute();
}

int purge_challenges(storage::Connection& db, Millis now) {
  // Completed attempts stay until their own expires_at passes; the value from execute is returned
  // as the count of deleted rows.
  return db.prepare("DELETE FROM login_challenges WHERE expires_at <= ?1").bind(1, now).execute();
}

}  // namespace mirtel::auth
