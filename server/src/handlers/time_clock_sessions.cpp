/*
 * HTTP handlers for attendance sessions: listing them over a range of local dates, approving one,
 * and recording a manual punch. Date filters are turned into instants in the company's time zone
 * before the query. A manual punch is gated by the company policy, validated field by field, and
 * checked against an employee and an active location of the caller's company. It is then passed to
 * the punch recorder together with a policy built from the same loaded settings, and the answer
 * gives the resulting session and its status. Approval and manual punches both emit an attendance
 * change event.
 */
#include "handlers/time_clock_sessions.hpp"

#include <array>
#include <nlohmann/json.hpp>

#include "common/instant.hpp"
#include "http/api_error.hpp"
#include "people/employees.hpp"
#include "people/locations.hpp"
#include "realtime/kinds.hpp"
#include "settings/company_settings.hpp"
#include "timeclock/local_days.hpp"
#include "timeclock/punches.hpp"
#include "timeclock/sessions.hpp"

namespace mirtel::handlers {
namespace {

constexpr std::size_t kMaxId = 100;
constexpr std::size_t kMaxType = 20;
constexpr std::size_t kMaxInstant = 40;
constexpr std::size_t kMaxNote = 500;

// The manual punch dialog's labels, so that refusals name fields as the user sees them.
constexpr std::array kPunchLabels{
    app::FieldLabel{"employeeId", "Dipendente"},
    app::FieldLabel{"storeId", "Sede"},
    app::FieldLabel{"eventType", "Tipo"},
    app::FieldLabel{"occurredAt", "Data e ora"},
    app::FieldLabel{"note", "Nota"},
};

}  // namespace

http::Response list_time_clock_sessions(app::RequestContext& context) {
  const auto& company_id = context.company().id;
  const auto from = context.date_query("from");
  const auto to = context.date_query("to");
  std::optional<Millis> from_instant;
  std::optional<Millis> to_instant;
  // The time zone is loaded only when a bound is given. From maps to the start of its local day,
  // and to maps to the start of the next local day.
  if (from || to) {
    const auto zone = settings::company_time_zone(context.db(), company_id);
    if (from) from_instant = timeclock::start_of_local_day(*from, zone);
    if (to) to_instant = timeclock::start_of_local_day(*to, zone, 1);
  }
  return http::json_text_response(
      200, timeclock::sessions_json_text(context.db(), company_id, from_instant, to_instant));
}

http::Response approve_time_clock_session(app::RequestContext& context) {
  const auto& company_id = context.company().id;
  const auto session =
      timeclock::find_session(context.db(), company_id, context.param("sessionId"));
  if (!session) throw http::not_found("Timbratura non trovata.");
  // Only sessions awaiting approval or corrected ones can be approved; a session in any other
  // status answers 409.
  if (session->status != "pending_approval" && session->status != "corrected") {
    throw http::conflict("Si possono approvare solo le sessioni da approvare o corrette.");
  }
  timeclock::approve_session(context.db(), session->id, context.user().id, context.now());
  context.emit({.kind = realtime::kinds::kAttendanceChanged,
                .company_id = company_id,
                .entity_id = session->id});
  return http::no_content();
}

http::Response manual_punch(app::RequestContext& context) {
  const auto& company_id = context.company().id;
  const auto settings = settings::load_company_settings(context.db(), company_id);
  // This is checked before the body is read, so a disabled policy answers 403 whatever the body
  // holds.
  if (!settings.time_clock_allow_manual) {
    throw http::forbidden(
        "L’inserimento manuale delle timbrature è disattivato nella policy della società.");
  }
  const auto& body = context.body(kPunchLabels);
  const auto employee_id = body.text("employeeId", true, kMaxId);
  const auto store_id = body.text("storeId", true, kMaxId);
  // The type is required here: text naming no type is refused with 422. Terminal and kiosk
  // punches, by contrast, may leave the type out.
  const auto type = timeclock::event_type_from(body.text("eventType", true, kMaxType));
  if (!type) throw http::unprocessable("Tipo di timbratura non valido.");
  // occurredAt only has to parse as an instant; this handler does not compare it with the current
  // time.
  const auto occurred_at = parse_instant(body.text("occurredAt", true, kMaxInstant));
  if (!occurred_at) throw http::unprocessable("Data e ora della timbratura non valide.");
  auto note = body.optional_text("note", kMaxNote, app::Lines::kMultiple);
  if (note) {
    note = app::trim(*note);
    if (note->empty()) note.reset();
  }
  // Both ids are looked up within the caller's company, so an employee or store of another company
  // is refused with 422 rather than 404.
  if (!people::find_employee(context.db(), company_id, employee_id)) {
    throw http::unprocessable("Dipendente non trovato in questa società.");
  }
  const auto location = people::find_location(context.db(), company_id, store_id);
  if (!location || !location->is_active) {
    throw http::unprocessable("Sede non trovata o non attiva in questa società.");
  }
  // The punch is stored with source "manual" and the caller as author. Its policy comes from the
  // settings loaded at the top, so one read serves both the gate and the recorder.
  const auto session = timeclock::record_punch(context.db(),
                                               {.company_id = company_id,
                                                .employee_id = employee_id,
                                                .store_id = store_id,
                                                .type = type,
                                                .at = *occurred_at,
                                                .source = "manual",
                                                .author_user_id = context.user().id,
                                                .note = note},
                                               timeclock::punch_policy(settings), context.now());
  // The event names the store, the employee and the session the punch landed in.
  context.emit({.kind = realtime::kinds::kAttendanceChanged,
                .company_id = company_id,
                .store_id = store_id,
                .employee_id = employee_id,
                .entity_id = session.id});
  return http::json_response(201, {{"sessionId", session.id}, {"status", session.status}});
}

}  // namespace mirtel::handlers
