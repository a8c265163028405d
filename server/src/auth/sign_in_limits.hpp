#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/clock.hpp"
#include "storage/connection.hpp"

namespace mirtel::auth {

// Sign-in steps are counted per account and per client address over a
// sliding window, in the database so that every server instance on it sees
// the same counts. The account is the e-mail address as typed (trimmed, lower
// case), known or not, so that the answers tell nothing about which accounts
// exist.
constexpr Millis kSignInWindow = 15 * kMinute;

enum class SignInEvent {
  kFailure,    // a wrong password or code, an unknown reset link or device token
  kChallenge,  // a started sign-in
  kResetMail,  // a requested reset link
};

struct SignInSubjects {
  std::optional<std::string> account;  // as account_subject() gives it
  std::string address;                 // the client's IP address
};

std::string account_subject(std::string_view email);

// A step refused for now, with how long to wait and the sentence to show.
struct Throttled {
  Millis retry_after = 0;
  std::string message;
};

// How many failures within the window the subjects may have before their
// next step waits: none for the first few, then a wait after the last
// failure that doubles with each further one (1 s, 2 s, 4 s… at most 2
// minutes), and past the cap no step at all until enough failures have left
// the window.
std::optional<Throttled> check_failures(storage::Connection& db, const SignInSubjects& subjects,
                                        Millis now);
void record_failure(storage::Connection& db, const SignInSubjects& subjects, Millis now);

// Counts a started sign-in or a requested reset link, or refuses it when the
// subjects have had their share within the window.
std::optional<Throttled> take_request(storage::Connection& db, SignInEvent kind,
                                      const SignInSubjects& subjects, Millis now);

// Forgets the events that have left the window; answers how many.
int purge_sign_in_events(storage::Connection& db, Millis now);

// "3 secondi", "1 minuto", "15 minuti": a wait as the messages say it.
std::string wait_text(Millis wait);

}  // namespace mirtel::auth
