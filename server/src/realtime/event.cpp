/*
 * Turns an Event into its JSON form and into the text frames sent on realtime sockets: event
 * frames wrap to_json, while the resync and ping frames are fixed strings.
 */
#include "realtime/event.hpp"

#include <nlohmann/json.hpp>

#include "common/instant.hpp"
#include "common/json_values.hpp"
#include "http/response.hpp"

namespace mirtel::realtime {

nlohmann::json to_json(const Event& event) {
  // Optional ids become JSON null; audience is derived, so it reads "user" exactly when
  // recipient_user_id is set.
  return {
      {"id", event.id},
      {"kind", event.kind},
      {"companyId", event.company_id},
      {"storeId", text_or_null(event.store_id)},
      {"employeeId", text_or_null(event.employee_id)},
      {"recipientUserId", text_or_null(event.recipient_user_id)},
      {"audience", event.audience()},
      {"entityId", text_or_null(event.entity_id)},
      {"createdAt", format_instant(event.created_at)},
  };
}

std::string event_frame(const Event& event) {
  return http::dump_json({{"type", "event"}, {"event", to_json(event)}});
}

std::string resync_frame() { return R"({"type":"resync"})"; }

std::string pulse_frame() { return R"({"type":"ping"})"; }

}  // namespace mirtel::realtime
