#pragma once

#include <optional>
#include <string>

#include "common/clock.hpp"
#include "storage/connection.hpp"

namespace mirtel::auth {

// Limits of one sign-in attempt.
constexpr Millis kChallengeLifetime = 30 * kMinute;
constexpr Millis kCodeLifetime = 10 * kMinute;
constexpr Millis kCodeResendCooldown = 30 * kSecond;
constexpr int kMaxPasswordFailures = 5;
constexpr int kMaxCodeFailures = 5;

struct Challenge {
  std::string id;
  std::string email;
  std::optional<std::string> user_id;
  Millis expires_at = 0;
  int password_failures = 0;
  std::optional<Millis> password_verified_at;
  std::optional<std::string> code_hash;
  std::optional<Millis> code_sent_at;
  std::optional<Millis> code_expires_at;
  int code_failures = 0;
  std::optional<Millis> completed_at;

  bool is_open(Millis now) const { return !completed_at && expires_at > now; }
};

std::string create_challenge(storage::Connection& db, const std::string& email,
                             const std::optional<std::string>& user_id, Millis now);
std::optional<Challenge> find_challenge(storage::Connection& db, const std::string& id);

void record_password_failure(storage::Connection& db, const std::string& id);
void mark_password_verified(storage::Connection& db, const std::string& id, Millis now);
// Stores a newly sent code, replacing any earlier one. The count of wrong
// codes goes on: a new code is no new set of guesses.
void store_code(storage::Connection& db, const std::string& id, const std::string& code_hash,
                Millis now);
void record_code_failure(storage::Connection& db, const std::string& id);
// Spends the attempt: no code or password works for it any more.
void complete_challenge(storage::Connection& db, const std::string& id, Millis now);
// Ends every sign-in of the user still in progress (after a new password).
void end_user_challenges(storage::Connection& db, const std::string& user_id, Millis now);
// Deletes the attempts past their lifetime; answers how many.
int purge_challenges(storage::Connection& db, Millis now);

}  // namespace mirtel::auth
