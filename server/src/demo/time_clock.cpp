/*
 * Seeds demo time-clock data: devices for two companies, five-minute rounding in Bar Centrale's
 * settings, a fixed set of Bar Centrale sessions in every state, and one session still open. With
 * a session count option it also seeds generated sessions for load tests. seed_time_clock turns
 * each kDevices row into a timeclock::Device, then saves the settings, then builds DemoSession
 * rows that add_session turns into sessions timed from local midnight in kZone.
 * seed_generated_sessions spreads N equal eight-hour sessions from the zone's January 1 to a day
 * before now.
 */
#include <fmt/format.h>

#include <string>
#include <vector>

#include "common/ids.hpp"
#include "common/instant.hpp"
#include "demo/demo_context.hpp"
#include "security/secrets.hpp"
#include "settings/company_settings.hpp"
#include "timeclock/devices.hpp"
#include "timeclock/local_days.hpp"
#include "timeclock/sessions.hpp"

namespace mirtel::demo {
namespace {

// Every local midnight is taken in this zone, so the sessions' hours are wall-clock hours there.
constexpr std::string_view kZone = "Europe/Rome";

// Ordered by employee_code, so index 0 is always the employee with the lowest code, and
// DemoSession.employee picks the same person on each run with the same data.
std::vector<std::string> active_employees(storage::Connection& db, const std::string& company_id) {
  auto query = db.prepare(
      "SELECT id FROM employees WHERE company_id = ?1 AND status = 'active' "
      "ORDER BY employee_code");
  query.bind(1, company_id);
  std::vector<std::string> ids;
  while (query.step()) ids.push_back(query.text(0));
  return ids;
}

// A session of a day: from start to end (hours after local midnight), with
// its break, in the given state.
struct DemoSession {
  std::size_t employee;  // index among the active employees
  std::string date;      // YYYY-MM-DD
  // Start and end are fractional hours after midnight: 15.25 is 15:15 and 22.5 is 22:30.
  double start;
  double end;
  // Break length in minutes, copied as it is into the session's break_minutes.
  std::int64_t breaks;
  const char* status;
  bool manual = false;
  bool auto_closed = false;
};

void add_session(DemoContext& context, const std::string& company_id,
                 const std::string& employee_id, const std::string& store_id,
                 const DemoSession& demo) {
  // Each instant is midnight plus the hours, truncated to whole milliseconds: at(7.5) gives
  // midnight + 7.5 * kHour. The shown end hours stay below 24, so each session ends on its own
  // date.
  const Millis midnight = timeclock::start_of_local_day(demo.date, kZone);
  const auto at = [&](double hours) { return midnight + static_cast<Millis>(hours * kHour); };
  // The last punch is the session's end, as if the closing punch were the last one made.
  timeclock::Session session{.started_at = at(demo.start),
                             .ended_at = at(demo.end),
                             .break_minutes = demo.breaks,
                             .last_punch_at = at(demo.end),
                             .has_manual = demo.manual,
                             .auto_closed = demo.auto_closed,
                             .status = demo.status};
  timeclock::save_session(context.db, {company_id, employee_id, store_id}, session, context.now);
}

// Steps back whole days from now and keeps the first ten characters of the formatted instant, the
// YYYY-MM-DD part; day_before(now, 2) is the date two days earlier.
std::string day_before(Millis now, int days) {
  return format_instant(now - days * kDay).substr(0, 10);
}

struct DemoDevice {
  const char* company;
  const char* location;
  const char* name;
  const char* vendor;
  const char* direction;
  const char* status;
  const char* ip_address;
  const char* external_id;
  const char* last_error;
  // Minutes since the device was last seen; any negative value leaves it with no last-seen time.
  int seen_minutes_ago;  // < 0: never
};

// The two wall terminals stand where the readers are (the warehouse punches
// on the first); a kiosk in Milano, a revoked kiosk and the lake's kiosk.
const std::vector<DemoDevice> kDevices{
    {"bar", "bar-piazza", "Akuvox ingresso Piazza Maggiore", "akuvox", "alternating", "active",
     "192.168.1.50", "akuvox-bo01-ingresso", nullptr, 3},
    {"bar", "bar-stazione", "Akuvox retro Stazione", "akuvox", "both", "active", "192.168.2.50",
     "akuvox-bo02-retro", "Timeout durante la lettura dei door log (192.168.2.50).", 95},
    {"bar", "bar-milano", "Kiosk ingresso Brera", "kiosk", "alternating", "active", nullptr,
     nullptr, nullptr, 40},
    {"bar", "bar-stazione", "Kiosk cassa Stazione (vecchio)", "kiosk", "alternating", "revoked",
     nullptr, nullptr, nullptr, -1},
    {"lake", "lake-riva", "Kiosk Riva", "kiosk", "alternating", "active", nullptr, nullptr, nullptr,
     -1},
};

// Turns a null pointer into an empty optional and any other text into a string.
std::optional<std::string> text_of(const char* text) {
  return text == nullptr ? std::nullopt : std::optional<std::string>(text);
}

}  // namespace

// Devices and settings are saved first, so they exist even when the session step below returns
// early.
void seed_time_clock(DemoContext& context) {
  for (const auto& demo : kDevices) {
    // Only akuvox devices count as wall terminals: they alone get a model, serial number, API
    // user, digest auth, sync and a last sync time. Kiosks get none of these and no auth.
    const bool terminal = std::string_view(demo.vendor) == "akuvox";
    // A row with 95 minutes gives now - 95 * kMinute; a negative row gives no time at all.
    const std::optional<Millis> seen =
        demo.seen_minutes_ago < 0 ? std::nullopt
                                  : std::optional(context.now - demo.seen_minutes_ago * kMinute);
    timeclock::Device device{
        .id = new_id(),
        .company_id = context.company(demo.company),
        .store_id = context.location(demo.location),
        .name = demo.name,
        .vendor = demo.vendor,
        .model = terminal ? std::optional<std::string>("A05C-On-Wall-V2.0") : std::nullopt,
        .serial_number =
            terminal ? std::optional(fmt::format("SN{}", demo.external_id)) : std::nullopt,
        .ip_address = text_of(demo.ip_address),
        .api_username = terminal ? std::optional<std::string>("admin") : std::nullopt,
        .direction = demo.direction,
        .api_auth_mode = terminal ? "digest" : "none",
        .sync_enabled = terminal,
        .external_id = text_of(demo.external_id),
        .status = demo.status,
        // Nobody knows a demo device's token: a fresh random value stands in for its hash.
        .token_hash = "demo-" + security::random_token(),
        .last_seen_at = seen,
        .last_sync_at = terminal ? seen : std::nullopt,
        .last_error = text_of(demo.last_error)};
    timeclock::insert_device(context.db, device, context.now);
    // Contact is recorded only for devices that were seen, so the revoked kiosk and the lake's
    // kiosk are left without one.
    if (device.last_seen_at) timeclock::record_device_contact(context.db, device, context.now);
  }

  // Bar Centrale rounds to five minutes; Caffè del Lago keeps the defaults.
  settings::CompanySettings bar_settings;
  bar_settings.time_clock_rounding_minutes = 5;
  // Only the rounding is set; every other setting keeps the value a default CompanySettings holds.
  settings::save_company_settings(context.db, context.company("bar"), bar_settings, context.now);

  const auto& bar = context.company("bar");
  const auto staff = active_employees(context.db, bar);
  // The session rows below use employee indexes up to 5, so with fewer than six active employees
  // no session is seeded at all.
  if (staff.size() < 6) return;
  // The year is the first four characters of the formatted current instant; last-year rows use it
  // minus one.
  const int year = std::stoi(format_instant(context.now).substr(0, 4));
  // With year Y, last_year("11-12") gives Y-1 followed by -11-12.
  const auto last_year = [&](const char* month_day) {
    return fmt::format("{}-{}", year - 1, month_day);
  };
  // Fields in order: employee index, date, start hour, end hour, break minutes, status, then the
  // optional manual and auto-closed flags. For example, employee 2's row two days back runs 6 to
  // 20 with no break and was auto-closed.
  const std::vector<DemoSession> sessions{
      // Last year: every state.
      {0, last_year("11-12"), 7, 15, 30, "approved"},
      {1, last_year("11-12"), 14, 22.5, 30, "closed"},
      {2, last_year("11-13"), 6.5, 14.5, 20, "corrected", true, true},
      {3, last_year("11-13"), 9, 17, 45, "pending_approval", true},
      {0, last_year("12-30"), 7, 13, 0, "approved", true},
      // This year, the last days.
      {0, day_before(context.now, 1), 7, 15.25, 30, "closed"},
      {1, day_before(context.now, 1), 14, 22, 30, "pending_approval", true},
      {2, day_before(context.now, 2), 6, 20, 0, "pending_approval", false, true},
      {3, day_before(context.now, 2), 8, 16.5, 30, "corrected", true, true},
      {4, day_before(context.now, 3), 10, 18, 30, "approved", true},
      {5, day_before(context.now, 3), 17, 23.75, 15, "closed"},
      {1, day_before(context.now, 4), 7, 15, 30, "approved"},
  };
  const auto& store = context.location("bar-piazza");
  // Every seeded session is filed at the Piazza Maggiore store; at() throws if an index ever
  // exceeds the staff list.
  for (const auto& demo : sessions) add_session(context, bar, staff.at(demo.employee), store, demo);

  // Open now: clocked in two hours ago at the terminal.
  timeclock::Session open{.started_at = context.now - 2 * kHour - context.now % kMinute,
                          .last_punch_at = context.now - 2 * kHour - context.now % kMinute};
  // The open session has a start and last punch but no end. Subtracting now % kMinute drops the
  // seconds, so it starts on a whole minute two hours ago.
  timeclock::save_session(context.db, {bar, staff.at(0), store}, open, context.now);
}

// --demo-sessions N: closed and approved sessions of Bar Centrale's active
// employees spread over this year, for load tests.
void seed_generated_sessions(DemoContext& context) {
  const int count = context.options.sessions;
  // Zero or a negative count seeds nothing.
  if (count <= 0) return;
  const auto& bar = context.company("bar");
  const auto staff = active_employees(context.db, bar);
  const auto& store = context.location("bar-piazza");
  const auto year = format_instant(context.now).substr(0, 4);
  // The first session is placed at the local midnight of this year's January 1.
  const Millis first = timeclock::start_of_local_day(year + "-01-01", kZone);
  // The span ends a day before now so no generated session lies in the future. In early January
  // the difference could be tiny or negative, so it is raised to at least one day.
  const Millis span = std::max<Millis>(context.now - kDay - first, kDay);
  for (int i = 0; i < count; ++i) {
    // Sessions are spaced span / count apart, with integer division, and each start is rounded
    // down to a whole minute. With a ten-day span and count 4, the step is 2.5 days and session 1
    // starts 60 hours after the first.
    const Millis start = first + span / count * i - (first + span / count * i) % kMinute;
    const Millis end = start + 8 * kHour;
    timeclock::Session session{.started_at = start,
                               .ended_at = end,
                               .break_minutes = 30,
                               .last_punch_at = end,
                               .status = i % 4 == 0 ? "approved" : "closed"};
    // Employees take turns: session i goes to staff[i % staff.size()].
    timeclock::save_session(context.db,
                            {bar, staff.at(static_cast<std::size_t>(i) % staff.size()), store},
                            session, context.now);
  }
}

}  // namespace mirtel::demo
