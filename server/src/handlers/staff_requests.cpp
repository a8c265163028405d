/*
 * HTTP handlers that let a company read and answer its staff requests. Each handler that works on
 * one request first loads it by the path's requestId within the caller's company, so an id from
 * another company answers 404. A review or a company message is written through the requests
 * module and then emits a realtime event naming the request. A review with a note also posts that
 * note into the request's chat, so the reply appears both on the request and among its messages.
 * Refusals are thrown as ApiError with Italian messages.
 */
#include "handlers/staff_requests.hpp"

#include <array>
#include <nlohmann/json.hpp>

#include "common/json_values.hpp"
#include "http/api_error.hpp"
#include "realtime/kinds.hpp"
#include "requests/staff_requests.hpp"
#include "settings/company_settings.hpp"
#include "timeclock/local_days.hpp"

namespace mirtel::handlers {
namespace {

constexpr std::size_t kMaxStatus = 20;
constexpr std::size_t kMaxNote = 2000;
constexpr std::size_t kMaxMessage = 4000;

constexpr std::array kReviewLabels{
    app::FieldLabel{"status", "Esito"},
    app::FieldLabel{"note", "Nota di risposta"},
};
constexpr std::array kMessageLabels{app::FieldLabel{"body", "Messaggio"}};

// Moves the request out of the optional and throws 404 when it is absent, so callers never hold an
// empty result.
requests::StaffRequest request_of_path(app::RequestContext& context) {
  auto request =
      requests::find_request(context.db(), context.company().id, context.param("requestId"));
  if (!request) throw http::not_found("Richiesta non trovata.");
  return std::move(*request);
}

void emit_request(app::RequestContext& context, const char* kind, const std::string& request_id) {
  context.emit({.kind = kind, .company_id = context.company().id, .entity_id = request_id});
}

// A company message in the request's chat, signed by the caller.
void post_company_message(app::RequestContext& context, const std::string& request_id,
                          std::string body) {
  // Company messages always carry the fixed role "admin" and the caller's display name, whatever
  // role the caller has in the company.
  requests::StaffRequestMessage message{
      .sender_role = "admin", .sender_name = context.user().display_name, .body = std::move(body)};
  requests::add_message(context.db(), request_id, message, context.user().id, context.now());
  emit_request(context, realtime::kinds::kStaffRequestMessage, request_id);
}

}  // namespace

http::Response list_staff_requests(app::RequestContext& context) {
  const auto& company_id = context.company().id;
  auto status = context.query("status");
  // An empty ?status= is treated as no filter rather than as an invalid status.
  if (status && status->empty()) status.reset();
  if (status && !requests::is_request_status(*status)) {
    throw http::unprocessable("Stato non valido: usa pending, approved, rejected o cancelled.");
  }
  const auto from = context.date_query("from");
  const auto to = context.date_query("to");
  std::optional<Millis> from_instant;
  std::optional<Millis> to_instant;
  if (from || to) {
    // Days as the company lives them: a request sent at 00:30 in Rome on
    // 1 January belongs to the new year.
    const auto zone = settings::company_time_zone(context.db(), company_id);
    if (from) from_instant = timeclock::start_of_local_day(*from, zone);
    // The to bound is the start of the following local day, one day later than the from form, so a
    // range whose from and to are the same day spans that whole day.
    if (to) to_instant = timeclock::start_of_local_day(*to, zone, 1);
  }
  return http::json_text_response(
      200,
      requests::requests_json_text(context.db(), company_id, status, from_instant, to_instant));
}

http::Response get_staff_request(app::RequestContext& context) {
  const auto request = request_of_path(context);
  return http::json_response(
      200, {{"request", requests::request_json(request)},
            {"messages", json_list(requests::list_messages(context.db(), request.id),
                                   requests::message_json)}});
}

http::Response review_staff_request(app::RequestContext& context) {
  const auto request = request_of_path(context);
  const auto& body = context.body(kReviewLabels);
  const auto status = body.text("status", true, kMaxStatus);
  // Only approved or rejected are accepted here. Pending and cancelled are valid list filters but
  // are refused here with 422.
  if (status != "approved" && status != "rejected") {
    throw http::unprocessable("Esito non valido: una richiesta si approva o si rifiuta.");
  }
  auto note = body.optional_text("note", kMaxNote, app::Lines::kMultiple);
  // A note made only of whitespace is dropped, so no empty reply is stored or posted.
  if (note) {
    note = app::trim(*note);
    if (note->empty()) note.reset();
  }
  // This is checked after the body is validated, so a malformed body on a request that was already
  // handled answers 422 rather than 409.
  if (request.status != "pending") {
    throw http::conflict(
        "Questa richiesta è già stata gestita: si approvano o rifiutano solo le richieste in "
        "attesa.");
  }
  requests::save_review(context.db(), request.id,
                        {.status = status,
                         .note = note,
                         .reviewer_id = context.user().id,
                         .reviewer_name = context.user().display_name},
                        context.now());
  emit_request(context, realtime::kinds::kStaffRequestChanged, request.id);
  // The note is stored with the review and also posted as a company chat message, which emits its
  // own message event after the change event.
  if (note) post_company_message(context, request.id, *note);
  // The request is read again so that the answer carries the review fields just saved rather than
  // the pending copy loaded at the start.
  return http::json_response(200, requests::request_json(*requests::find_request(
                                      context.db(), context.company().id, request.id)));
}

http::Response post_staff_request_message(app::RequestContext& context) {
  const auto request = request_of_path(context);
  const auto& body = context.body(kMessageLabels);
  auto text = body.optional_text("body", kMaxMessage, app::Lines::kMultiple);
  if (text) text = app::trim(*text);
  if (!text || text->empty()) throw http::unprocessable("Scrivi un messaggio prima di inviarlo.");
  post_company_message(context, request.id, std::move(*text));
  // The count is the one loaded with the request plus the message just added; the messages are not
  // read again.
  return http::json_response(201, {{"messageCount", request.message_count + 1}});
}

}  // namespace mirtel::handlers
