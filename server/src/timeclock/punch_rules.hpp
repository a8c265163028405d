#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/clock.hpp"

namespace mirtel::timeclock {

// What a punch says: an employee clocks in or out, or starts or ends a break.
enum class EventType { kClockIn, kClockOut, kBreakStart, kBreakEnd };

// "clock_in", "clock_out", "break_start", "break_end"; nullopt for anything else.
std::optional<EventType> event_type_from(std::string_view text);
std::string_view event_type_name(EventType type);

// How a device reads its punches: "entry" and "exit" fix the type,
// "alternating" clocks out when a session is open and in otherwise, "both"
// takes the type the event carries (422 without one). An unknown direction
// reads as alternating.
EventType device_event(std::string_view direction, bool session_open,
                       std::optional<EventType> carried);

// The policy values the punch rules read.
struct PunchPolicy {
  std::int64_t rounding_minutes = 0;  // 0 = none
  bool require_approval = true;
  std::int64_t auto_close_hours = 14;  // 0 = never
};

// One attendance session as the rules see it.
struct Session {
  std::string id;  // empty for a session the punch opens
  Millis started_at = 0;
  std::optional<Millis> ended_at;
  std::int64_t break_minutes = 0;
  std::optional<Millis> break_started_at;  // a break is running
  Millis last_punch_at = 0;
  bool has_manual = false;
  bool auto_closed = false;
  std::string status = "open";
};

struct Punch {
  EventType type = EventType::kClockIn;
  Millis at = 0;
  bool manual = false;
};

// The instant rounded to the nearest multiple of minutes (halves round up);
// 0 minutes leaves it as it is.
Millis round_instant(Millis at, std::int64_t minutes);

// End − start − breaks in whole minutes, never negative; nullopt while open.
std::optional<std::int64_t> worked_minutes(const Session& session);

// The session after the punch. open is the employee's open session, latest
// the employee's most recent session otherwise (for a correction). The punch
// time is rounded first. Refusals throw http::ApiError: 409 for a punch that
// does not fit the state (clock-in while open, a second break start, a break
// end without start, anything but a clock-in with no open session, except a
// manual clock-out that corrects an automatically closed session), 422 for a
// punch earlier than the session's last one. Nothing is changed by a refusal.
Session apply_punch(const std::optional<Session>& open, const std::optional<Session>& latest,
                    const Punch& punch, const PunchPolicy& policy);

// The session closed by the server when it has been open for the policy's
// hours at now: ended at start + hours (a running break ends there too),
// waiting for approval. nullopt when it is not due (or auto-closing is off).
std::optional<Session> auto_close(const Session& session, Millis now, const PunchPolicy& policy);

}  // namespace mirtel::timeclock
