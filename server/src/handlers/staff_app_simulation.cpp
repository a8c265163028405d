/*
 * Development-only handlers that stand in for the staff app. They let a signed-in user post a
 * staff request for an employee, add an employee message to a request's chat, and cancel a pending
 * request. Each handler first confirms the caller's membership in the company concerned, writes
 * through the requests module, and emits a realtime event for the request. New requests and
 * messages also add one bell notification per company manager, each with its own event, and their
 * notice texts are cut by shortened.
 */
#include "handlers/staff_app_simulation.hpp"

#include <array>
#include <nlohmann/json.hpp>

#include "app/body_fields.hpp"
#include "auth/memberships.hpp"
#include "common/text_formats.hpp"
#include "http/api_error.hpp"
#include "notifications/notifications.hpp"
#include "people/employees.hpp"
#include "realtime/kinds.hpp"
#include "requests/staff_requests.hpp"

namespace mirtel::handlers {
namespace {

constexpr std::size_t kMaxId = 100;
constexpr std::size_t kMaxType = 20;
constexpr std::size_t kMaxReason = 2000;
constexpr std::size_t kMaxMessage = 4000;
// Counted in characters, not bytes, when a reason or message is cut for a manager notice.
constexpr std::size_t kNoticeLength = 140;
constexpr std::int64_t kMaxOvertimeMinutes = 100'000;

constexpr std::array kRequestLabels{
    app::FieldLabel{"requestType", "Tipo"},    app::FieldLabel{"reason", "Motivo"},
    app::FieldLabel{"startDate", "Dal"},       app::FieldLabel{"endDate", "Al"},
    app::FieldLabel{"amountCents", "Importo"}, app::FieldLabel{"overtimeMinutes", "Ore extra"},
};

// The first characters of a text, cut at a character boundary, with "…" when cut.
std::string shortened(std::string_view text, std::size_t characters) {
  // Counts characters by skipping UTF-8 continuation bytes (10xxxxxx), so a cut always falls
  // before a lead byte. For example, "àbc" with characters 2 is bytes C3 A0 62 63; the count
  // reaches 2 at byte 3, giving "àb…".
  std::size_t seen = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if ((byte & 0xC0U) == 0x80U) continue;
    if (seen == characters) return std::string(text.substr(0, at)) + "…";
    ++seen;
  }
  // Text with no more characters than asked comes back whole, without "…".
  return std::string(text);
}

std::optional<std::string> optional_date(const app::JsonBody& body, std::string_view key) {
  auto value = body.optional_text(key, 10);
  // An empty string counts as absent, so a cleared date field is accepted.
  if (value && value->empty()) value.reset();
  if (value && !is_calendar_date(*value)) {
    // The message names the field by its label from kRequestLabels.
    throw http::unprocessable(std::string("Data non valida nel campo “") +
                              std::string(body.name_of(key)) + "”: usa AAAA-MM-GG.");
  }
  return value;
}

// A request of a company the caller belongs to, else 404: the staff app
// reaches requests by id alone.
requests::StaffRequest member_request(app::RequestContext& context) {
  // Found by id across all companies, then checked for membership. An unknown id and one of a
  // foreign company give the same 404.
  auto request = requests::find_request_by_id(context.db(), context.param("requestId"));
  if (!request || !auth::membership_role(context.db(), context.user().id, request->company_id)) {
    throw http::not_found("Richiesta non trovata.");
  }
  return std::move(*request);
}

void emit_request(app::RequestContext& context, const char* kind,
                  const requests::StaffRequest& request) {
  context.emit({.kind = kind,
                .company_id = request.company_id,
                .employee_id = request.employee_id,
                .entity_id = request.id});
}

// Rings the bell of the company's owners, administrators and managers.
void notify_managers(app::RequestContext& context, const requests::StaffRequest& request,
                     std::string title, std::string body) {
  const notifications::NewNotification notice{.company_id = request.company_id,
                                              .title = std::move(title),
                                              .body = std::move(body),
                                              .link_path = "/staff-requests?request=" + request.id};
  // Each manager gets a separate notification row and a realtime event addressed to that user id,
  // with the new row's id as the entity.
  for (const auto& user_id : notifications::company_manager_ids(context.db(), request.company_id)) {
    const auto id = notifications::add_notification(context.db(), user_id, notice, context.now());
    context.emit({.kind = realtime::kinds::kNotificationChanged,
                  .company_id = request.company_id,
                  .recipient_user_id = user_id,
                  .entity_id = id});
  }
}

}  // namespace

http::Response dev_staff_app_request(app::RequestContext& context) {
  const auto& body = context.body(kRequestLabels);
  const auto company_id = body.text("companyId", true, kMaxId);
  // Any membership role passes; a non-member gets the same 404 as an unknown company.
  if (!auth::membership_role(context.db(), context.user().id, company_id)) {
    throw http::not_found("Società non trovata.");
  }
  const auto employee =
      people::find_employee(context.db(), company_id, body.text("employeeId", true, kMaxId));
  if (!employee) throw http::unprocessable("Dipendente non trovato in questa società.");

  requests::StaffRequest request{.company_id = company_id, .employee_id = employee->id};
  request.request_type = body.text("requestType", true, kMaxType);
  if (!requests::is_request_type(request.request_type)) {
    throw http::unprocessable(
        "Tipo di richiesta non valido: usa illness, vacation, advance, overtime o other.");
  }
  std::optional<std::string> reason;
  app::take_optional_text(body, "reason", reason, kMaxReason, app::Lines::kMultiple);
  // An absent reason is stored as an empty string.
  request.reason = reason.value_or("");
  request.start_date = optional_date(body, "startDate");
  request.end_date = optional_date(body, "endDate");
  // Both dates passed the fixed-width YYYY-MM-DD check, so plain string order is date order.
  if (request.start_date && request.end_date && *request.end_date < *request.start_date) {
    throw http::unprocessable("La data di fine viene prima di quella di inizio.");
  }
  // Both figures are optional; the reader is given 0 and the cap as bounds.
  request.amount_cents = body.optional_integer("amountCents", 0, app::kMaxMoneyCents);
  request.overtime_minutes = body.optional_integer("overtimeMinutes", 0, kMaxOvertimeMinutes);
  requests::insert_request(context.db(), request, context.now());
  // Reloaded so that the event, the notice and the answer use the stored row, including
  // employee_name, which the request built here never set.
  const auto stored = *requests::find_request(context.db(), company_id, request.id);

  emit_request(context, realtime::kinds::kStaffRequestChanged, stored);
  // The notice body is the employee's name, followed by up to 140 characters of the reason when
  // there is one.
  notify_managers(
      context, stored,
      "Nuova richiesta: " + std::string(requests::request_type_label(stored.request_type)),
      stored.reason.empty()
          ? stored.employee_name
          : stored.employee_name + ": " + shortened(stored.reason, kNoticeLength));
  return http::json_response(201, requests::request_json(stored));
}

http::Response dev_staff_app_message(app::RequestContext& context) {
  const auto request = member_request(context);
  const auto& body = context.body();
  auto text = body.optional_text("body", kMaxMessage, app::Lines::kMultiple);
  // Trimmed first, so a message of blanks is refused like a missing one.
  if (text) text = app::trim(*text);
  if (!text || text->empty()) throw http::unprocessable("Scrivi un messaggio prima di inviarlo.");
  requests::StaffRequestMessage message{
      .sender_role = "employee", .sender_name = request.employee_name, .body = *text};
  // Stored with role "employee" and the request's employee name, so it shows as written by the
  // employee.
  requests::add_message(context.db(), request.id, message, std::nullopt, context.now());
  // The event is built from the request loaded before the message and carries only its ids.
  emit_request(context, realtime::kinds::kStaffRequestMessage, request);
  notify_managers(context, request, "Nuovo messaggio da " + request.employee_name,
                  shortened(*text, kNoticeLength));
  return http::json_response(201, requests::message_json(message));
}

http::Response dev_staff_app_cancel(app::RequestContext& context) {
  const auto request = member_request(context);
  (void)context.body();
  // Only pending requests can be cancelled; any other status answers 409.
  if (request.status != "pending") {
    throw http::conflict("Si possono annullare solo le richieste in attesa.");
  }
  requests::set_status(context.db(), request.id, "cancelled", context.now());
  emit_request(context, realtime::kinds::kStaffRequestChanged, request);
  // Re-read after set_status, so the answer shows the new status rather than the copy loaded
  // above.
  return http::json_response(
      200, requests::request_json(*requests::find_request_by_id(context.db(), request.id)));
}

}  // namespace mirtel::handlers
