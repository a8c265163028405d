/*
 * Serves the development-only routes: the captured outbox mail, an event emitted by hand, and a
 * development clock that can be moved forward. The outbox and clock routes first pass
 * require_loopback_host, while the event route checks instead that the signed-in user belongs to
 * the named company. Moving the clock runs the time-clock, news and payment jobs that fell due in
 * the skipped interval, in that order and with the same now, before answering with the new time.
 */
#include "handlers/dev_tools.hpp"

#include <nlohmann/json.hpp>

#include "auth/memberships.hpp"
#include "common/instant.hpp"
#include "common/json_values.hpp"
#include "handlers/dev_bank.hpp"
#include "handlers/news.hpp"
#include "handlers/time_clock_simulation.hpp"
#include "http/api_error.hpp"
#include "http/host_check.hpp"

namespace mirtel::handlers {
namespace {

// The outbox and the clock need no session (tests read the mail that opens
// one), so only a caller on this machine, by a loopback name, reaches them.
void require_loopback_host(const app::RequestContext& context) {
  // Any host that is not a loopback name gets 421 before any work is done.
  if (!http::is_loopback_host(context.request())) {
    throw http::ApiError(
        421, "Gli strumenti di sviluppo rispondono solo su localhost, 127.0.0.1 o [::1].");
  }
}

}  // namespace

http::Response dev_outbox(app::RequestContext& context) {
  require_loopback_host(context);
  const auto* outbox = context.services().dev_outbox();
  // When no outbox service is configured the route answers an empty array, not an error.
  if (outbox == nullptr) return http::json_response(200, nlohmann::json::array());
  return http::json_response(
      200, json_list(outbox->list(context.query("to")), [](const mail::DevOutbox::Entry& entry) {
        const auto& message = entry.message;
        return nlohmann::json{{"id", entry.id},
                              {"to", message.to},
                              {"subject", message.subject},
                              {"text", message.text},
                              {"code", text_or_null(message.code)},
                              {"link", text_or_null(message.link)},
                              {"createdAt", format_instant(entry.created_at)}};
      }));
}

http::Response dev_emit_event(app::RequestContext& context) {
  const auto& body = context.body();
  // The event is built straight from the body with every id capped at 100 characters; only the
  // company is checked below, and the other ids pass through as given.
  realtime::Event event{.kind = body.text("kind", false, 100),
                        .company_id = body.text("companyId", true, 100),
                        .store_id = body.optional_text("storeId", 100),
                        .employee_id = body.optional_text("employeeId", 100),
                        .recipient_user_id = body.optional_text("recipientUserId", 100),
                        .entity_id = body.optional_text("entityId", 100)};
  // A caller with no membership role in the named company is refused, whatever the other ids say.
  if (!auth::membership_role(context.db(), context.user().id, event.company_id)) {
    throw http::forbidden("Non hai accesso a questa società.");
  }
  // The answer carries the event in the form emit returned it.
  const auto sent = context.emit(std::move(event));
  return http::json_response(200, {{"event", realtime::to_json(sent)}});
}

http::Response dev_advance_clock(app::RequestContext& context) {
  require_loopback_host(context);
  // The integer is read over the whole int64 range so that the bounds check below, not the parser,
  // produces the refusal message.
  const auto seconds = context.body().optional_integer("advanceSeconds", INT64_MIN, INT64_MAX);
  // The limit of 366 days, 31,622,400 seconds, lets a leap year fit; 0 is accepted and runs the
  // due jobs without moving time.
  if (!seconds || *seconds < 0 || *seconds > std::int64_t{366} * 24 * 3600) {
    throw http::unprocessable(
        "Il campo “advanceSeconds” deve essere un numero di secondi tra 0 e un anno.");
  }
  context.services().clock().advance(*seconds * kSecond);
  const auto now = context.services().clock().now();
  // The server's own work that falls due in the skipped time runs now.
  run_due_time_clock_jobs(context, now);
  // The news and payment jobs run after the time-clock jobs, each given the same now.
  run_due_news_jobs(context, now);
  run_due_payment_jobs(context, now);
  return http::json_response(200, {{"now", format_instant(now)}});
}

}  // namespace mirtel::handlers
