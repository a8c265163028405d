/*
 * Turns one incoming punch into a change to the employee's attendance session and stores both.
 * record_punch looks up the open session, settles the event type, lets apply_punch decide the new
 * session state, then saves that session before inserting the punch row that points to it. A
 * refusal from apply_punch is thrown before either write. punch_policy only copies the company
 * settings that the rules read.
 */
#include "timeclock/punches.hpp"

#include "common/ids.hpp"
#include "http/api_error.hpp"
#include "timeclock/sessions.hpp"

namespace mirtel::timeclock {

PunchPolicy punch_policy(const settings::CompanySettings& settings) {
  return {.rounding_minutes = settings.time_clock_rounding_minutes,
          .require_approval = settings.time_clock_require_approval,
          .auto_close_hours = settings.time_clock_auto_close_hours};
}

Session record_punch(storage::Connection& db, const PunchInput& punch, const PunchPolicy& policy,
                     Millis now) {
  const auto open = find_open_session(db, punch.employee_id);
  // Only the exact source "manual" counts as a hand-entered punch. Any other source is read as a
  // device punch, whose direction decides the type.
  const bool manual = punch.source == "manual";
  EventType type = EventType::kClockIn;
  if (manual) {
    if (!punch.type) throw http::unprocessable("Il tipo di timbratura è obbligatorio.");
    type = *punch.type;
  } else {
    type = device_event(punch.direction, open.has_value(), punch.type);
  }
  // An open session also serves as the latest one, so the second lookup runs only when nothing is
  // open. That latest session is what a manual clock-out can correct after an automatic close.
  const auto latest = open ? open : find_latest_session(db, punch.employee_id);
  auto session =
      apply_punch(open, latest, {.type = type, .at = punch.at, .manual = manual}, policy);
  // Must come before the insert below. A session that this punch opens has an empty id until
  // save_session gives it one, and the punch row needs session.id.
  save_session(db, {punch.company_id, punch.employee_id, punch.store_id}, session, now);
  // occurred_at stores session.last_punch_at as apply_punch left it, not the raw punch.at.
  db.prepare(
        "INSERT INTO time_clock_punches (id, company_id, session_id, employee_id, store_id, "
        "device_id, event_type, occurred_at, source, author_user_id, note, created_at) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)")
      .bind(1, new_id())
      .bind(2, punch.company_id)
      .bind(3, session.id)
      .bind(4, punch.employee_id)
      .bind(5, punch.store_id)
      .bind(6, punch.device_id)
      .bind(7, event_type_name(type))
      .bind(8, session.last_punch_at)
      .bind(9, punch.source)
      .bind(10, punch.author_user_id)
      .bind(11, punch.note)
      .bind(12, now)
      .execute();
  return session;
}

}  // namespace mirtel::timeclock
