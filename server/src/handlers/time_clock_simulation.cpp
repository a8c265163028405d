/*
 * Development-mode endpoints that act as the devices feeding the time clock: a web kiosk punch, a
 * batch of events from a wall terminal's connector, and the job run when the development clock
 * moves. A kiosk punch reads the same body twice. prepare_kiosk_punch finds the device and
 * employee and hands the PIN to the slow hash verifier, then dev_kiosk_punch reads them again,
 * takes the verifier's result and records the punch. Kiosk and terminal punches both go through
 * device_punch, which takes company, store and direction from the device rather than from the
 * body.
 */
#include "handlers/time_clock_simulation.hpp"

#include <nlohmann/json.hpp>

#include "auth/memberships.hpp"
#include "common/instant.hpp"
#include "http/api_error.hpp"
#include "realtime/kinds.hpp"
#include "settings/company_settings.hpp"
#include "timeclock/auto_close.hpp"
#include "timeclock/devices.hpp"
#include "timeclock/employee_codes.hpp"
#include "timeclock/punches.hpp"

namespace mirtel::handlers {
namespace {

// kMaxEvents caps the number of events in one terminal batch.
constexpr std::size_t kMaxToken = 200;
constexpr std::size_t kMaxCode = 50;
constexpr std::size_t kMaxPin = 64;
constexpr std::size_t kMaxId = 100;
constexpr std::size_t kMaxError = 1000;
constexpr std::size_t kMaxEvents = 500;

constexpr const char* kUnknownDevice = "Dispositivo non riconosciuto o revocato.";
constexpr const char* kWrongPin = "Codice dipendente o PIN non corretti.";

// What both kiosk passes read from the body: the device found by its token, the employee found by
// code (empty when none matches) and the PIN as sent.
struct KioskPunch {
  std::optional<timeclock::Device> device;
  std::optional<timeclock::PunchingEmployee> employee;
  std::string pin;
};

KioskPunch read_kiosk_punch(app::RequestContext& context) {
  const auto& body = context.body();
  const auto token = body.text("deviceToken", false, kMaxToken);
  KioskPunch punch{.pin = body.text("pin", false, kMaxPin)};
  // The token is hashed with the same keyring call used when the device was created, and the
  // device is looked up by that hash.
  punch.device = timeclock::find_device_by_token_hash(
      context.db(), timeclock::device_token_hash(context.services().keyring(), token));
  // A missing or inactive device is refused with 403 before any employee lookup.
  if (!punch.device || punch.device->status != "active") throw http::forbidden(kUnknownDevice);
  punch.employee = timeclock::find_employee_by_code(context.db(), punch.device->company_id,
                                                    body.text("employeeCode", true, kMaxCode));
  return punch;
}

// A missing or non-string eventType leaves the type empty for record_punch to settle. A string
// that names no type is refused with 422.
std::optional<timeclock::EventType> carried_type(const nlohmann::json& value) {
  if (!value.is_string()) return std::nullopt;
  auto type = timeclock::event_type_from(value.get<std::string>());
  if (!type) throw http::unprocessable("Tipo di timbratura non valido.");
  return type;
}

timeclock::PunchInput device_punch(const timeclock::Device& device, std::string employee_id,
                                   std::optional<timeclock::EventType> type, Millis at) {
  return {.company_id = device.company_id,
          .employee_id = std::move(employee_id),
          .store_id = device.store_id,
          .type = type,
          .at = at,
          .source = device.vendor == "kiosk" ? "kiosk" : "terminal",
          .device_id = device.id,
          .direction = device.direction};
}

// Loads the company settings on each call; dev_terminal_events calls it once per batch, not once
// per event.
timeclock::PunchPolicy policy_of(app::RequestContext& context, const std::string& company_id) {
  return timeclock::punch_policy(settings::load_company_settings(context.db(), company_id));
}

}  // namespace

std::optional<http::Response> prepare_kiosk_punch(app::RequestContext& context,
                                                  app::SlowHashes& hashes) {
  auto punch = read_kiosk_punch(context);
  // When there is no employee or no stored hash, verify still runs against an empty stored hash,
  // so the PIN always goes through the verifier.
  const auto* hash =
      punch.employee && punch.employee->pin_hash ? &*punch.employee->pin_hash : nullptr;
  hashes.verify(hash ? *hash : std::string(), std::move(punch.pin));
  return std::nullopt;
}

http::Response dev_kiosk_punch(app::RequestContext& context) {
  auto punch = read_kiosk_punch(context);
  const auto stored =
      punch.employee && punch.employee->pin_hash ? *punch.employee->pin_hash : std::string();
  // The result is optional. A missing employee, a missing hash, an empty result or a false one all
  // give the same 403 message.
  const auto verified = context.hashes().verified(stored, punch.pin);
  if (!punch.employee || !punch.employee->pin_hash || !verified || !*verified) {
    throw http::forbidden(kWrongPin);
  }
  auto& device = *punch.device;
  // Read from the raw JSON value, so a missing or non-string eventType counts as absent.
  const auto type = carried_type(context.body().value().value("eventType", nlohmann::json()));
  // The punch time is the server's current time, not a time sent by the kiosk.
  const auto session = timeclock::record_punch(
      context.db(), device_punch(device, punch.employee->id, type, context.now()),
      policy_of(context, device.company_id), context.now());
  // last_seen_at is set on the loaded copy before record_device_contact writes the device.
  device.last_seen_at = context.now();
  timeclock::record_device_contact(context.db(), device, context.now());
  context.emit({.kind = realtime::kinds::kAttendanceChanged,
                .company_id = device.company_id,
                .store_id = device.store_id,
                .employee_id = punch.employee->id,
                .entity_id = session.id});
  return http::json_response(201, {{"sessionId", session.id}, {"status", session.status}});
}

http::Response dev_terminal_events(app::RequestContext& context) {
  const auto& body = context.body();
  auto device = timeclock::find_device(context.db(), body.text("deviceId", true, kMaxId));
  // A device that doesn't exist and a device of a company where the caller has no membership both
  // answer 404.
  if (!device || !auth::membership_role(context.db(), context.user().id, device->company_id)) {
    throw http::not_found("Dispositivo non trovato.");
  }
  if (device->status != "active") throw http::forbidden(kUnknownDevice);
  // A missing events field becomes an empty list. A value that is not a list, or a list of more
  // than 500 events, refuses the whole batch with 400.
  const auto& events = body.value().value("events", nlohmann::json::array());
  if (!events.is_array() || events.size() > kMaxEvents) {
    throw http::bad_request("Il campo “events” deve essere un elenco di eventi.");
  }
  const auto policy = policy_of(context, device->company_id);
  auto results = nlohmann::json::array();
  bool accepted = false;
  for (const auto& event : events) {
    // Each event is handled on its own. An ApiError thrown for one event becomes a refused entry
    // with its status and message, and the loop goes on; any other exception ends the batch.
    try {
      if (!event.is_object()) throw http::bad_request("Evento non valido.");
      const auto code = event.value("employeeCode", std::string());
      const auto employee =
          timeclock::find_employee_by_code(context.db(), device->company_id, code);
      if (!employee) throw http::unprocessable("Dipendente non trovato per il codice indicato.");
      // Unlike the kiosk, each event's own occurredAt is used, not the server's current time.
      const auto at = parse_instant(event.value("occurredAt", std::string()));
      if (!at) throw http::unprocessable("Data e ora della timbratura non valide.");
      const auto session = timeclock::record_punch(
          context.db(),
          device_punch(*device, employee->id,
                       carried_type(event.value("eventType", nlohmann::json())), *at),
          policy, context.now());
      results.push_back(
          {{"accepted", true}, {"sessionId", session.id}, {"status", session.status}});
      accepted = true;
    } catch (const http::ApiError& refusal) {
      results.push_back(
          {{"accepted", false}, {"code", refusal.status()}, {"message", refusal.what()}});
    }
  }
  // Contact is recorded even when every event was refused. last_error is overwritten on each batch
  // with the body's optional error text.
  device->last_seen_at = context.now();
  device->last_sync_at = context.now();
  device->last_error = body.optional_text("error", kMaxError, app::Lines::kMultiple);
  timeclock::record_device_contact(context.db(), *device, context.now());
  context.emit({.kind = realtime::kinds::kTimeClockChanged,
                .company_id = device->company_id,
                .store_id = device->store_id,
                .entity_id = device->id});
  // One attendance event per batch, sent only if at least one event was accepted; it names no
  // employee or session.
  if (accepted) {
    context.emit({.kind = realtime::kinds::kAttendanceChanged,
                  .company_id = device->company_id,
                  .store_id = device->store_id});
  }
  return http::json_response(200, {{"results", results}});
}

void run_due_time_clock_jobs(app::RequestContext& context, Millis now) {
  // Closes forgotten sessions as of the given time and emits one attendance change for each
  // company that close_forgotten_sessions returns.
  for (const auto& company_id : timeclock::close_forgotten_sessions(context.db(), now)) {
    context.emit({.kind = realtime::kinds::kAttendanceChanged, .company_id = company_id});
  }
}

}  // namespace mirtel::handlers
