/*
 * Drives the punch rules through whole sequences, and the storage layer through a real SQLite
 * file. Each SequenceCase replays its steps through Clock, which keeps the open session and the
 * latest one as the server picks them and feeds them to apply_punch or auto_close; the final
 * latest session is then compared in minutes after kBase. Smaller tests cover device direction,
 * worked time, local midnights and instant parsing. The TimeClockStore fixture migrates a fresh
 * database holding one company and two employees before calling record_punch,
 * close_forgotten_sessions and sessions_json.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/instant.hpp"
#include "http/api_error.hpp"
#include "storage/migrations.hpp"
#include "storage/sqlite_connection.hpp"
#include "temp_dir.hpp"
#include "timeclock/auto_close.hpp"
#include "timeclock/local_days.hpp"
#include "timeclock/punch_rules.hpp"
#include "timeclock/punches.hpp"
#include "timeclock/sessions.hpp"

namespace mirtel::timeclock {
namespace {

// 2026-03-02T00:00:00Z; steps give minutes after it.
constexpr Millis kBase = 1772409600000;

using T = EventType;

// One step of a sequence: a punch, or the closing job running at that minute.
struct Step {
  std::optional<EventType> type;  // nullopt: the auto-close job runs
  std::int64_t minute = 0;
  // Marks a punch entered by hand: with approval required it leaves the session pending_approval,
  // and only a manual out may correct an automatically closed session.
  bool manual = false;
};
Step punch(EventType type, std::int64_t minute) { return {type, minute, false}; }
Step by_hand(EventType type, std::int64_t minute) { return {type, minute, true}; }
Step job_at(std::int64_t minute) { return {std::nullopt, minute, false}; }

// Holds the end state in minutes after kBase; ended and worked stay empty for a session still
// open, and breaks is the sum of its break minutes.
struct Expected {
  std::string status;
  std::int64_t started = 0;  // minutes after kBase
  std::optional<std::int64_t> ended;
  std::int64_t breaks = 0;
  std::optional<std::int64_t> worked;
};

struct SequenceCase {
  const char* name;
  PunchPolicy policy;
  std::vector<Step> steps;
  std::optional<Expected> last;  // the employee's latest session at the end
  int refused = 0;               // the last step's refusal status, 0 when accepted
};

// Applies the steps as the server does: the open session, else the latest one.
struct Clock {
  std::optional<Session> open;
  std::optional<Session> latest;

  // A job step with no open session does nothing, and one that closes the session moves the result
  // to latest and clears open. A punch goes to apply_punch with both sessions, so a refusal throws
  // before either field changes; the returned session becomes latest and stays open only while its
  // status is "open".
  void run(const Step& step, const PunchPolicy& policy) {
    const Millis at = kBase + step.minute * kMinute;
    if (!step.type) {
      if (!open) return;
      if (auto closed = auto_close(*open, at, policy)) {
        latest = closed;
        open.reset();
      }
      return;
    }
    auto session = apply_punch(open, latest, {*step.type, at, step.manual}, policy);
    // A session returned without an id gets one from its minute, such as s480, so later steps
    // carry a session that has an id.
    if (session.id.empty()) session.id = "s" + std::to_string(step.minute);
    latest = session;
    open = session.status == "open" ? std::optional(session) : std::nullopt;
  }
};

// Only kPlain sets 14 auto-close hours explicitly, and the closing job cases use it; kNeverClose
// sets 0 to turn the job off.
const PunchPolicy kPlain{.rounding_minutes = 0, .require_approval = true, .auto_close_hours = 14};
const PunchPolicy kNoApproval{.rounding_minutes = 0, .require_approval = false};
const PunchPolicy kQuarter{.rounding_minutes = 15, .require_approval = true};
const PunchPolicy kTen{.rounding_minutes = 10};
const PunchPolicy kNeverClose{.auto_close_hours = 0};

// Worked minutes are the span less breaks: in at 480 and out at 960 with breaks of 30 and 10 gives
// 480 - 40 = 440. With quarter rounding, 487, 607, 638 and 953 become 480, 600, 645 and 960, so
// the break is 45 and worked is 435; 485 lies halfway between ten-minute steps and goes to 490.
// The job cuts a break begun at 1260 at the closing time 480 + 840 = 1320, leaving 60 break
// minutes and 780 worked.
const std::vector<SequenceCase> kSequences{
    {"in opens a session", kPlain, {punch(T::kClockIn, 480)}, Expected{"open", 480}},
    {"in and out on a device close it",
     kPlain,
     {punch(T::kClockIn, 480), punch(T::kClockOut, 960)},
     Expected{"closed", 480, 960, 0, 480}},
    {"a manual punch waits for approval",
     kPlain,
     {by_hand(T::kClockIn, 480), punch(T::kClockOut, 960)},
     Expected{"pending_approval", 480, 960, 0, 480}},
    {"a manual punch closes when no approval is asked",
     kNoApproval,
     {punch(T::kClockIn, 480), by_hand(T::kClockOut, 960)},
     Expected{"closed", 480, 960, 0, 480}},
    {"breaks add up and are taken off the worked time",
     kPlain,
     {punch(T::kClockIn, 480), punch(T::kBreakStart, 600), punch(T::kBreakEnd, 630),
      punch(T::kBreakStart, 780), punch(T::kBreakEnd, 790), punch(T::kClockOut, 960)},
     Expected{"closed", 480, 960, 40, 440}},
    {"clocking out ends a running break",
     kPlain,
     {punch(T::kClockIn, 480), punch(T::kBreakStart, 900), punch(T::kClockOut, 960)},
     Expected{"closed", 480, 960, 60, 420}},
    {"times round to the nearest quarter hour",
     kQuarter,
     {punch(T::kClockIn, 487), punch(T::kBreakStart, 607), punch(T::kBreakEnd, 638),
      punch(T::kClockOut, 953)},
     Expected{"closed", 480, 960, 45, 435}},
    {"a half step rounds up", kTen, {punch(T::kClockIn, 485)}, Expected{"open", 490}},
    {"a session left open closes after the policy's hours, waiting",
     kPlain,
     {punch(T::kClockIn, 480), job_at(480 + 14 * 60)},
     Expected{"pending_approval", 480, 480 + 14 * 60, 0, 14 * 60}},
    {"the job leaves a younger session open",
     kPlain,
     {punch(T::kClockIn, 480), job_at(480 + 14 * 60 - 1)},
     Expected{"open", 480}},
    {"auto-closing off never closes",
     kNeverClose,
     {punch(T::kClockIn, 480), job_at(480 + 100 * 60)},
     Expected{"open", 480}},
    {"the job ends a running break at the closing time",
     kPlain,
     {punch(T::kClockIn, 480), punch(T::kBreakStart, 480 + 13 * 60), job_at(2000)},
     Expected{"pending_approval", 480, 480 + 14 * 60, 60, 13 * 60}},
    {"a later manual out sets the real end: corrected",
     kPlain,
     {punch(T::kClockIn, 480), job_at(2000), by_hand(T::kClockOut, 1000)},
     Expected{"corrected", 480, 1000, 0, 520}},
    {"a new in after an automatic close opens another session",
     kPlain,
     {punch(T::kClockIn, 480), job_at(2000), punch(T::kClockIn, 2100)},
     Expected{"open", 2100}},
    // Refusals: the latest session is as before the refused step.
    {"in while open",
     kPlain,
     {punch(T::kClockIn, 480), punch(T::kClockIn, 500)},
     Expected{"open", 480},
     409},
    {"two break starts",
     kPlain,
     {punch(T::kClockIn, 480), punch(T::kBreakStart, 500), punch(T::kBreakStart, 510)},
     Expected{"open", 480},
     409},
    {"break end without start",
     kPlain,
     {punch(T::kClockIn, 480), punch(T::kBreakEnd, 500)},
     Expected{"open", 480},
     409},
    {"out with nothing open", kPlain, {punch(T::kClockOut, 480)}, std::nullopt, 409},
    {"break with nothing open", kPlain, {punch(T::kBreakStart, 480)}, std::nullopt, 409},
    {"out after a closed session",
     kPlain,
     {punch(T::kClockIn, 480), punch(T::kClockOut, 960), by_hand(T::kClockOut, 1000)},
     Expected{"closed", 480, 960, 0, 480},
     409},
    {"a device out cannot correct an automatic close",
     kPlain,
     {punch(T::kClockIn, 480), job_at(2000), punch(T::kClockOut, 1000)},
     Expected{"pending_approval", 480, 480 + 14 * 60, 0, 14 * 60},
     409},
    {"a correction earlier than the last punch",
     kPlain,
     {punch(T::kClockIn, 480), job_at(2000), by_hand(T::kClockOut, 470)},
     Expected{"pending_approval", 480, 480 + 14 * 60, 0, 14 * 60},
     422},
    {"out earlier than the session's last punch",
     kPlain,
     {punch(T::kClockIn, 480), punch(T::kBreakStart, 600), punch(T::kClockOut, 590)},
     Expected{"open", 480},
     422},
    {"break end earlier than its start",
     kPlain,
     {punch(T::kClockIn, 480), punch(T::kBreakStart, 600), punch(T::kBreakEnd, 599)},
     Expected{"open", 480},
     422},
};

class PunchSequences : public ::testing::TestWithParam<SequenceCase> {};

// Every step but the last runs unchecked, so a refusal there ends the test with the exception.
// When refused is set, the last step must throw ApiError with that status: 409 where the punch
// does not fit the session state, and 422 where its time is earlier than the punch it follows.
TEST_P(PunchSequences, EndAsExpected) {
  const auto& sequence = GetParam();
  Clock clock;
  for (std::size_t i = 0; i < sequence.steps.size(); ++i) {
    const bool last = i + 1 == sequence.steps.size();
    if (last && sequence.refused != 0) {
      // Captured to show that a refused step neither created nor dropped the latest session; the
      // field checks at the end then confirm it kept its old values.
      const auto before = clock.latest;
      try {
        clock.run(sequence.steps[i], sequence.policy);
        FAIL() << "accepted";
      } catch (const http::ApiError& refusal) {
        EXPECT_EQ(refusal.status(), sequence.refused) << refusal.what();
      }
      ASSERT_EQ(clock.latest.has_value(), before.has_value());
    } else {
      clock.run(sequence.steps[i], sequence.policy);
    }
  }
  // Cases with no expected session, such as an out with nothing open, require latest to be empty
  // and stop here.
  ASSERT_EQ(clock.latest.has_value(), sequence.last.has_value());
  if (!sequence.last) return;
  const auto& session = *clock.latest;
  const auto& expected = *sequence.last;
  EXPECT_EQ(session.status, expected.status);
  EXPECT_EQ(session.started_at, kBase + expected.started * kMinute);
  EXPECT_EQ(session.ended_at,
            expected.ended ? std::optional(kBase + *expected.ended * kMinute) : std::nullopt);
  EXPECT_EQ(session.break_minutes, expected.breaks);
  EXPECT_EQ(worked_minutes(session), expected.worked);
}

// gtest parameter names may hold only letters, digits and underscores, so every other character
// becomes an underscore: "in opens a session" runs as in_opens_a_session.
INSTANTIATE_TEST_SUITE_P(TimeClock, PunchSequences, ::testing::ValuesIn(kSequences),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (auto& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

// Entry and exit fix the type whatever was carried; alternating, and an unknown direction, pick in
// or out from whether a session is open; both takes the carried type and is refused when there is
// none.
TEST(TimeClockDevices, DirectionDecidesTheEventType) {
  struct Case {
    const char* direction;
    bool open;
    std::optional<EventType> carried;
    EventType expected;
  };
  const std::vector<Case> cases{
      {"entry", true, T::kClockOut, T::kClockIn},
      {"exit", false, T::kClockIn, T::kClockOut},
      {"alternating", false, std::nullopt, T::kClockIn},
      {"alternating", true, std::nullopt, T::kClockOut},
      {"both", true, T::kBreakStart, T::kBreakStart},
      {"unknown", true, std::nullopt, T::kClockOut},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(device_event(c.direction, c.open, c.carried), c.expected) << c.direction;
  }
  EXPECT_THROW(device_event("both", false, std::nullopt), http::ApiError);
}

// A 45-minute break in a 30-minute session would give -15, and the result is held at 0.
TEST(TimeClockSessions, WorkedTimeIsNeverNegative) {
  const Session session{.started_at = kBase, .ended_at = kBase + 30 * kMinute, .break_minutes = 45};
  EXPECT_EQ(worked_minutes(session), 0);
}

// later adds whole local days before midnight is found. Rome is UTC+1 in winter and UTC+2 in
// summer, so 15 January starts at 23:00Z the day before and 15 July at 22:00Z; an unknown zone
// gives UTC midnight.
TEST(TimeClockDays, LocalDayStartsAtLocalMidnight) {
  struct Case {
    const char* date;
    const char* zone;
    int later;
    const char* expected;
  };
  const std::vector<Case> cases{
      {"2026-01-15", "Europe/Rome", 0, "2026-01-14T23:00:00.000Z"},
      {"2026-07-15", "Europe/Rome", 0, "2026-07-14T22:00:00.000Z"},
      {"2025-12-31", "Europe/Rome", 1, "2025-12-31T23:00:00.000Z"},
      // The day of the spring change still starts at midnight (the change is at 02:00).
      {"2026-03-29", "Europe/Rome", 0, "2026-03-28T23:00:00.000Z"},
      {"2026-03-29", "Europe/Rome", 1, "2026-03-29T22:00:00.000Z"},
      {"2026-07-15", "America/New_York", 0, "2026-07-15T04:00:00.000Z"},
      {"2026-07-15", "Mars/Olympus", 0, "2026-07-15T00:00:00.000Z"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(format_instant(start_of_local_day(c.date, c.zone, c.later)), c.expected)
        << c.date << " " << c.zone;
  }
}

// A Z or an offset is required, seconds and fraction are optional, and an offset needs its colon.
// The -02:30 case adds 2h30 to 23:59:59.999 on 29 February 2024, crossing into 1 March.
TEST(TimeClockInstants, ParsesIsoInstantsWithAZoneOnly) {
  const std::vector<std::pair<const char*, const char*>> valid{
      {"2026-03-02T08:30:00.000Z", "2026-03-02T08:30:00.000Z"},
      {"2026-03-02T08:30Z", "2026-03-02T08:30:00.000Z"},
      {"2026-03-02T08:30:15.5Z", "2026-03-02T08:30:15.500Z"},
      {"2026-03-02T09:30:00+01:00", "2026-03-02T08:30:00.000Z"},
      {"2024-02-29T23:59:59.999-02:30", "2024-03-01T02:29:59.999Z"},
  };
  for (const auto& [text, expected] : valid) {
    const auto parsed = parse_instant(text);
    ASSERT_TRUE(parsed) << text;
    EXPECT_EQ(format_instant(*parsed), expected) << text;
  }
  for (const char* text : {"", "ieri", "2026-03-02", "2026-03-02T08:30", "2026-02-30T08:30:00Z",
                           "2026-03-02T24:00:00Z", "2026-03-02T08:30:00.Z", "2026-03-02 08:30Z",
                           "2026-03-02T08:30:00+0100", "2026-03-02T08:30:00ZZ"}) {
    EXPECT_FALSE(parse_instant(text)) << text;
  }
}

// Below the rules: a refused punch writes nothing; the job closes and says
// which companies changed.
class TimeClockStore : public ::testing::Test {
 protected:
  // dir is declared before db, so the folder exists when the connection opens server.db inside it,
  // and reordering the members would break that. The second employee's code holds a quote and a
  // backslash, and O''Neil is the SQL literal for O'Neil, so the JSON escaping gets tested.
  TimeClockStore() : db(dir.path() / "server.db") {
    storage::migrate(db, storage::embedded_migrations());
    db.execute_fixed(
        "INSERT INTO companies (id, slug, name, created_at) VALUES ('c1', 'c1', 'C', 0)");
    db.execute_fixed(
        "INSERT INTO employees (id, company_id, employee_code, first_name, last_name, "
        "created_at, updated_at) VALUES ('e1', 'c1', 'E1', 'Anna', 'Neri', 0, 0)");
    db.execute_fixed(
        "INSERT INTO employees (id, company_id, employee_code, first_name, last_name, "
        "created_at, updated_at) VALUES ('e2', 'c1', 'E\"2\\', 'Zoë', 'O''Neil', 0, 0)");
  }

  std::int64_t count(const std::string& table) {
    auto query = db.prepare("SELECT COUNT(*) FROM " + table);
    query.step();
    return query.integer(0);
  }

  // Manual punches carry no direction, and any other source is sent as an alternating device, so
  // when no type is given the open state chooses between in and out.
  Session punch_at(std::optional<EventType> type, std::int64_t minute, const char* source) {
    return record_punch(db,
                        {.company_id = "c1",
                         .employee_id = "e1",
                         .type = type,
                         .at = kBase + minute * kMinute,
                         .source = source,
                         .direction = source == std::string("manual") ? "" : "alternating"},
                        kPlain, kBase);
  }

  mirtel::testing::TempDir dir;
  storage::SqliteConnection db;
};

// The kiosk punch at 1500 finds no open session and clocks in. The job closes that session only
// once 14 full hours have passed: one millisecond earlier nothing changes, and at the mark it
// reports company c1.
TEST_F(TimeClockStore, RefusalsWriteNothingAndTheJobClosesForgottenSessions) {
  punch_at(T::kClockIn, 480, "manual");
  EXPECT_THROW(punch_at(T::kClockIn, 490, "manual"), http::ApiError);
  EXPECT_THROW(punch_at(T::kBreakEnd, 490, "manual"), http::ApiError);
  EXPECT_EQ(count("time_clock_sessions"), 1);
  EXPECT_EQ(count("time_clock_punches"), 1);

  // An alternating kiosk clocks the open session out.
  const auto out = punch_at(std::nullopt, 960, "kiosk");
  EXPECT_EQ(out.status, "pending_approval");  // its clock-in was manual
  EXPECT_EQ(count("time_clock_punches"), 2);

  punch_at(std::nullopt, 1500, "kiosk");
  EXPECT_TRUE(close_forgotten_sessions(db, kBase + 1500 * kMinute + 14 * kHour - 1).empty());
  EXPECT_EQ(close_forgotten_sessions(db, kBase + 1500 * kMinute + 14 * kHour),
            std::set<std::string>{"c1"});
  // Newest first: the session begun at 1500 is at index 0 with 840 worked minutes. Minute 1000 as
  // the third argument leaves only that session, since the other began at 480.
  const auto sessions = sessions_json(db, "c1", std::nullopt, std::nullopt);
  ASSERT_EQ(sessions.size(), 2U);
  EXPECT_EQ(sessions[0]["status"], "pending_approval");  // newest first
  EXPECT_EQ(sessions[0]["workedMinutes"], 14 * 60);
  EXPECT_EQ(sessions[1]["employeeName"], "Anna Neri");
  EXPECT_EQ(sessions_json(db, "c1", kBase + 1000 * kMinute, std::nullopt).size(), 1U);
}

// The name joins the first and last names, and the code's quote and backslash come back unchanged
// through the JSON; an open session has a null end and null worked time.
TEST_F(TimeClockStore, SessionListTextEscapesNamesAndCodes) {
  record_punch(db,
               {.company_id = "c1",
                .employee_id = "e2",
                .type = T::kClockIn,
                .at = kBase,
                .source = "manual"},
               kPlain, kBase);
  const auto sessions = sessions_json(db, "c1", std::nullopt, std::nullopt);
  ASSERT_EQ(sessions.size(), 1U);
  EXPECT_EQ(sessions[0]["employeeName"], "Zoë O'Neil");
  EXPECT_EQ(sessions[0]["employeeCode"], "E\"2\\");
  EXPECT_EQ(sessions[0]["startedAt"], format_instant(kBase));
  EXPECT_TRUE(sessions[0]["endedAt"].is_null());
  EXPECT_TRUE(sessions[0]["workedMinutes"].is_null());
}

}  // namespace
}  // namespace mirtel::timeclock
