/*
 * Rules for time-clock sessions. apply_punch rounds the punch instant by policy, then routes it:
 * into the open session, into a new session on clock-in, or as a correction of the latest
 * auto-closed session awaiting approval; anything else is a conflict. Punches earlier than the
 * session's last punch are refused, and breaks add up in whole minutes. auto_close ends a session
 * that runs past the policy's hours at start plus those hours and leaves it pending approval.
 * Refusals are thrown as HTTP errors with Italian messages.
 */
#include "timeclock/punch_rules.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "http/api_error.hpp"

namespace mirtel::timeclock {
namespace {

// One table serves the mapping both ways, from name to type and from type to name.
constexpr std::array<std::pair<std::string_view, EventType>, 4> kEventTypes{{
    {"clock_in", EventType::kClockIn},
    {"clock_out", EventType::kClockOut},
    {"break_start", EventType::kBreakStart},
    {"break_end", EventType::kBreakEnd},
}};

constexpr const char* kNoOpenSession = "Nessuna timbratura aperta per questo dipendente.";

// Negative spans count as 0, and parts of a minute are dropped: 90 seconds give 1.
std::int64_t whole_minutes(Millis span) { return std::max<Millis>(span, 0) / kMinute; }

// Ends a running break at the given instant.
void end_break(Session& session, Millis at) {
  if (!session.break_started_at) return;
  session.break_minutes += whole_minutes(at - *session.break_started_at);
  session.break_started_at.reset();
}

void refuse_if_earlier(const Session& session, Millis at) {
  if (at < session.last_punch_at) {
    throw http::unprocessable("L’orario è precedente all’ultima timbratura della sessione.");
  }
}

Session open_session(const Punch& punch, Millis at) {
  return {.started_at = at, .last_punch_at = at, .has_manual = punch.manual, .status = "open"};
}

// The session is taken by value; the changed copy is the new state.
Session punch_open_session(Session session, const Punch& punch, Millis at,
                           const PunchPolicy& policy) {
  switch (punch.type) {
    case EventType::kClockIn:
      throw http::conflict("C’è già una timbratura aperta per questo dipendente.");
    case EventType::kBreakStart:
      if (session.break_started_at) throw http::conflict("La pausa è già iniziata.");
      refuse_if_earlier(session, at);
      session.break_started_at = at;
      break;
    case EventType::kBreakEnd:
      if (!session.break_started_at) throw http::conflict("Nessuna pausa in corso.");
      refuse_if_earlier(session, at);
      end_break(session, at);
      break;
    case EventType::kClockOut:
      refuse_if_earlier(session, at);
      // A clock-out during a break ends the break at the clock-out instant.
      end_break(session, at);
      session.ended_at = at;
      // Merged before the status is chosen, so a manual clock-out by itself is enough to require
      // approval.
      session.has_manual = session.has_manual || punch.manual;
      session.status =
          session.has_manual && policy.require_approval ? "pending_approval" : "closed";
      break;
  }
  // For break punches this is where their manual flag is recorded.
  session.has_manual = session.has_manual || punch.manual;
  session.last_punch_at = at;
  return session;
}

// A manual clock-out after the server closed the session sets its real end.
Session correct_session(Session session, Millis at) {
  refuse_if_earlier(session, at);
  session.ended_at = at;
  session.has_manual = true;
  session.last_punch_at = at;
  session.status = "corrected";
  return session;
}

}  // namespace

// Linear search over four entries; unknown text gives nullopt.
std::optional<EventType> event_type_from(std::string_view text) {
  for (const auto& [name, type] : kEventTypes) {
    if (name == text) return type;
  }
  return std::nullopt;
}

std::string_view event_type_name(EventType type) {
  for (const auto& [name, candidate] : kEventTypes) {
    if (candidate == type) return name;
  }
  // Reached only for a value missing from the table.
  return "clock_in";
}

// Fixed-direction devices ignore the carried type; "both" requires it. Alternating, and any other
// direction, flips on whether a session is open.
EventType device_event(std::string_view direction, bool session_open,
                       std::optional<EventType> carried) {
  if (direction == "entry") return EventType::kClockIn;
  if (direction == "exit") return EventType::kClockOut;
  if (direction == "both") {
    if (!carried) throw http::unprocessable("Il tipo di timbratura è obbligatorio.");
    return *carried;
  }
  return session_open ? EventType::kClockOut : EventType::kClockIn;
}

// Rounds to the nearest multiple of minutes, with exact halves going up: with a 15-minute step, 7
// minutes gives 0 and 7.5 minutes gives 15. Zero or negative minutes leave the instant unchanged.
Millis round_instant(Millis at, std::int64_t minutes) {
  if (minutes <= 0) return at;
  const Millis step = minutes * kMinute;
  Millis below = at - at % step;
  // % truncates toward zero, so for a negative instant below is moved down one step: with a
  // 15-minute step, -5 minutes gives below -15, and it then rounds to 0.
  if (at % step < 0) below -= step;
  return at - below >= step - (at - below) ? below + step : below;
}

// No value while the session is open; break minutes are subtracted, with a floor of 0.
std::optional<std::int64_t> worked_minutes(const Session& session) {
  if (!session.ended_at) return std::nullopt;
  return std::max<std::int64_t>(
      whole_minutes(*session.ended_at - session.started_at) - session.break_minutes, 0);
}

Session apply_punch(const std::optional<Session>& open, const std::optional<Session>& latest,
                    const Punch& punch, const PunchPolicy& policy) {
  const Millis at = round_instant(punch.at, policy.rounding_minutes);
  if (open) return punch_open_session(*open, punch, at, policy);
  if (punch.type == EventType::kClockIn) return open_session(punch, at);
  // Only a manual clock-out may reopen the latest session, and only when the server closed it and
  // it still awaits approval.
  if (punch.type == EventType::kClockOut && punch.manual && latest && latest->auto_closed &&
      latest->status == "pending_approval") {
    return correct_session(*latest, at);
  }
  throw http::conflict(kNoOpenSession);
}

std::optional<Session> auto_close(const Session& session, Millis now, const PunchPolicy& policy) {
  // Zero or negative hours turn auto-closing off; sessions already ended or not open are skipped.
  if (policy.auto_close_hours <= 0 || session.ended_at || session.status != "open") {
    return std::nullopt;
  }
  // Start 09:00 with 8 hours gives an end of 17:00, whatever now is, once now has reached it.
  const Millis end = session.started_at + policy.auto_close_hours * kHour;
  if (now < end) return std::nullopt;
  Session closed = session;
  // A break still running is counted up to the end; a break started after the end ends at its own
  // start and adds 0. For example, a break from 16:30 with an end at 17:00 adds 30 minutes.
  end_break(closed, std::max(end, closed.break_started_at.value_or(end)));
  closed.ended_at = end;
  closed.auto_closed = true;
  closed.status = "pending_approval";
  return closed;
}

}  // namespace mirtel::timeclock
