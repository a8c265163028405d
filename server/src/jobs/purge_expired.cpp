/*
 * Deletes expired sign-in challenges, reset links, sessions, sign-in counts and realtime tickets
 * as of the given time. It logs the counts only when something was removed. purge_expired_job runs
 * it every ten minutes and raises no events.
 */
#include "jobs/purge_expired.hpp"

#include <spdlog/spdlog.h>

#include "auth/login_challenges.hpp"
#include "auth/sign_in_limits.hpp"
#include "realtime/ticket_store.hpp"

namespace mirtel::jobs {

void purge_expired(storage::Connection& db, Millis now) {
  const int challenges = auth::purge_challenges(db, now);
  // A link or session whose expires_at equals now is already removed.
  const int resets =
      db.prepare("DELETE FROM password_resets WHERE expires_at <= ?1").bind(1, now).execute();
  const int sessions =
      db.prepare("DELETE FROM sessions WHERE expires_at <= ?1").bind(1, now).execute();
  const int events = auth::purge_sign_in_events(db, now);
  const int tickets = realtime::purge_expired_tickets(db, now);
  if (challenges + resets + sessions + events + tickets > 0) {
    spdlog::info(
        "purged {} sign-in attempts, {} reset links, {} sessions, {} sign-in counts, {} realtime "
        "tickets",
        challenges, resets, sessions, events, tickets);
  }
}

Job purge_expired_job() {
  return {.name = "purge-expired",
          .interval = std::chrono::minutes(10),
          .run = [](storage::Connection& db, Millis now, JobEvents&) { purge_expired(db, now); }};
}

}  // namespace mirtel::jobs
