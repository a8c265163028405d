#include "realtime/event.hpp"

#include <nlohmann/json.hpp>

#include "common/instant.hpp"
#include "http/response.hpp"

namespace mirtel::realtime {
namespace {

nlohmann::json optional_text(const std::optional<std::string>& value) {
  return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

}  // namespace

nlohmann::json to_json(const Event& event) {
  return {
      {"id", event.id},
      {"kind", event.kind},
      {"companyId", event.company_id},
      {"storeId", optional_text(event.store_id)},
      {"employeeId", optional_text(event.employee_id)},
      {"recipientUserId", optional_text(event.recipient_user_id)},
      {"audience", event.audience()},
      {"entityId", optional_text(event.entity_id)},
      {"createdAt", format_instant(event.created_at)},
  };
}

std::string event_frame(const Event& event) {
  return http::dump_json({{"type", "event"}, {"event", to_json(event)}});
}

std::string resync_frame() { return R"({"type":"resync"})"; }

}  // namespace mirtel::realtime
