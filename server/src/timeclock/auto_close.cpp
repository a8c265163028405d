/*
 * Walks every open session and loads each company's punch policy once, keeping it in a map.
 * auto_close decides whether a session has run past its limit; sessions it closes are saved and
 * their company ids collected. The job runs this each minute and emits one attendance-changed
 * event per affected company.
 */
#include "timeclock/auto_close.hpp"

#include <map>

#include "realtime/kinds.hpp"
#include "settings/company_settings.hpp"
#include "timeclock/punches.hpp"
#include "timeclock/sessions.hpp"

namespace mirtel::timeclock {

std::set<std::string> close_forgotten_sessions(storage::Connection& db, Millis now) {
  std::map<std::string, PunchPolicy> policies;
  std::set<std::string> changed;
  for (auto& [company_id, session] : list_open_sessions(db)) {
    auto policy = policies.find(company_id);
    // A company with many open sessions has its settings read only once per run.
    if (policy == policies.end()) {
      policy =
          policies
              .emplace(company_id, punch_policy(settings::load_company_settings(db, company_id)))
              .first;
    }
    auto closed = auto_close(session, now, policy->second);
    if (!closed) continue;
    save_session(db, {.company_id = company_id}, *closed, now);
    // A set, so a company with several closed sessions gets a single event.
    changed.insert(company_id);
  }
  return changed;
}

jobs::Job close_forgotten_sessions_job() {
  return {.name = "close forgotten time-clock sessions",
          .interval = std::chrono::minutes(1),
          .run = [](storage::Connection& db, Millis now, jobs::JobEvents& events) {
            for (const auto& company_id : close_forgotten_sessions(db, now)) {
              events.emit({.kind = realtime::kinds::kAttendanceChanged, .company_id = company_id});
            }
          }};
}

}  // namespace mirtel::timeclock
