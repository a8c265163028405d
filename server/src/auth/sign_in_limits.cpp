/*
 * Rate-limits sign-in steps by recording events in sign_in_events under an address scope and, when
 * known, an account scope, and by counting the ones inside kSignInWindow before each step. Below a
 * limit's free count there is no wait; between free and cap the pause doubles per extra event and
 * runs from the latest one; at the cap the subject waits until enough old events leave the window.
 * The longer wait of the two scopes wins, and refusals carry an Italian message with the wait
 * rounded up.
 */
#include "auth/sign_in_limits.hpp"

#include <algorithm>

#include "common/ids.hpp"

namespace mirtel::auth {
namespace {

constexpr Millis kFirstWait = kSecond;
constexpr Millis kLongestWait = 2 * kMinute;

struct Limit {
  int free;  // events within the window that cost no wait
  int cap;   // events within the window after which the step is refused
};

// An address may stand for many people (an office behind one router), an
// account for one: the address gets the larger share.
struct Limits {
  Limit account;
  Limit address;
};

Limits limits_of(SignInEvent kind) {
  switch (kind) {
    case SignInEvent::kFailure:
      // After 15 failures in the window an account starts waiting and after 25 it is refused; an
      // address gets 50 and 200.
      return {{15, 25}, {50, 200}};
    case SignInEvent::kChallenge:
      // free equals cap for these kinds, so there is no doubling stage: requests pass until the
      // cap, then wait for the window.
      return {{30, 30}, {300, 300}};
    case SignInEvent::kResetMail:
      return {{5, 5}, {30, 30}};
  }
  return {{0, 0}, {0, 0}};
}

std::string_view name_of(SignInEvent kind) {
  switch (kind) {
    case SignInEvent::kFailure:
      return "failure";
    case SignInEvent::kChallenge:
      return "challenge";
    case SignInEvent::kResetMail:
      return "reset-mail";
  }
  return "unknown";
}

std::string_view refusal_of(SignInEvent kind) {
  switch (kind) {
    case SignInEvent::kFailure:
      return "Troppi tentativi non riusciti: riprova tra ";
    case SignInEvent::kChallenge:
      return "Troppe richieste di accesso: riprova tra ";
    case SignInEvent::kResetMail:
      return "Troppe richieste di reset della password: riprova tra ";
  }
  return "Troppe richieste: riprova tra ";
}

// How long the subject must still wait, 0 when it may go on.
Millis wait_of(storage::Connection& db, SignInEvent kind, std::string_view scope,
               const std::string& subject, const Limit& limit, Millis now) {
  const auto since = now - kSignInWindow;
  auto counted = db.prepare(
      "SELECT COUNT(*), MAX(created_at) FROM sign_in_events WHERE kind = ?1 AND scope = ?2 AND "
      "subject = ?3 AND created_at > ?4");
  counted.bind(1, name_of(kind)).bind(2, scope).bind(3, subject).bind(4, since);
  counted.step();
  const auto count = counted.integer(0);
  if (count < limit.free) return 0;
  if (count >= limit.cap) {
    // Allowed again once the count falls below the cap: when the event at
    // position count - cap (oldest first) leaves the window.
    auto oldest = db.prepare(
        "SELECT created_at FROM sign_in_events WHERE kind = ?1 AND scope = ?2 AND subject = ?3 AND "
        "created_at > ?4 ORDER BY created_at LIMIT 1 OFFSET ?5");
    oldest.bind(1, name_of(kind)).bind(2, scope).bind(3, subject).bind(4, since);
    // Example: 27 events and cap 25 give offset 2; once that third-oldest event leaves the window
    // 24 remain, below the cap.
    oldest.bind(5, count - limit.cap);
    if (!oldest.step()) return 0;
    // At least one second, so a refusal never reports a wait of zero.
    return std::max<Millis>(oldest.integer(0) + kSignInWindow - now, kSecond);
  }
  // Capping the shift at 16 keeps it from overflowing before the min with kLongestWait. Example:
  // free 15 and count 17 give 2 doublings, a 4 s pause after the latest event.
  const auto doublings = std::min<std::int64_t>(count - limit.free, 16);
  const auto pause = std::min(kFirstWait << doublings, kLongestWait);
  return std::max<Millis>(counted.integer(1) + pause - now, 0);
}

std::optional<Throttled> check(storage::Connection& db, SignInEvent kind,
                               const SignInSubjects& subjects, Millis now) {
  const auto limits = limits_of(kind);
  // The address is always checked, the account only when it is set; the longer of the two waits is
  // kept.
  Millis wait = wait_of(db, kind, "address", subjects.address, limits.address, now);
  if (subjects.account) {
    wait = std::max(wait, wait_of(db, kind, "account", *subjects.account, limits.account, now));
  }
  if (wait <= 0) return std::nullopt;
  return Throttled{wait, std::string(refusal_of(kind)) + wait_text(wait) + "."};
}

void record(storage::Connection& db, SignInEvent kind, const SignInSubjects& subjects, Millis now) {
  const auto insert = [&](std::string_view scope, const std::string& subject) {
    db.prepare(
          "INSERT INTO sign_in_events (id, kind, scope, subject, created_at) VALUES (?1, ?2, ?3, "
          "?4, ?5)")
        .bind(1, new_id())
        .bind(2, name_of(kind))
        .bind(3, scope)
        .bind(4, subject)
        .bind(5, now)
        .execute();
  };
  insert("address", subjects.address);
  if (subjects.account) insert("account", *subjects.account);
}

}  // namespace

std::string account_subject(std::string_view email) {
  constexpr std::string_view kSpace = " \t\r\n";
  const auto first = email.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  email = email.substr(first, email.find_last_not_of(kSpace) - first + 1);
  std::string subject(email);
  std::ranges::transform(subject, subject.begin(), [](unsigned char c) {
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  });
  return subject;
}

std::optional<Throttled> check_failures(storage::Connection& db, const SignInSubjects& subjects,
                                        Millis now) {
  return check(db, SignInEvent::kFailure, subjects, now);
}

void record_failure(storage::Connection& db, const SignInSubjects& subjects, Millis now) {
  record(db, SignInEvent::kFailure, subjects, now);
}

std::optional<Throttled> take_request(storage::Connection& db, SignInEvent kind,
                                      const SignInSubjects& subjects, Millis now) {
  // Checking before recording means a refused request is not itself counted and does not lengthen
  // the wait.
  if (auto refused = check(db, kind, subjects, now)) return refused;
  record(db, kind, subjects, now);
  return std::nullopt;
}

int purge_sign_in_events(storage::Connection& db, Millis now) {
  // wait_of counts only created_at greater than the window start, so deleting rows at or before it
  // changes no answer.
  return db.prepare("DELETE FROM sign_in_events WHERE created_at <= ?1")
      .bind(1, now - kSignInWindow)
      .execute();
}

std::string wait_text(Millis wait) {
  if (wait < kMinute) {
    // Rounded up: 1500 ms gives 2 seconds and 0 ms gives 1; from 60000 ms on it switches to
    // minutes, so 61000 ms gives 2 minutes.
    const auto seconds = std::max<Millis>((wait + kSecond - 1) / kSecond, 1);
    return seconds == 1 ? "1 secondo" : std::to_string(seconds) + " secondi";
  }
  const auto minutes = (wait + kMinute - 1) / kMinute;
  return minutes == 1 ? "1 minuto" : std::to_string(minutes) + " minuti";
}

}  // namespace mirtel::auth
