/*
 * Serves the caller's notification bell within the current company: a list of the newest entries
 * with an unread count, and two ways to mark entries read. Every query filters by both the
 * signed-in user and the company, so rows the same user has in another company never appear or
 * change. Both marking handlers write first and then send a notification-changed event addressed
 * to the caller alone, so the caller's other windows reload. The list handler emits nothing.
 */
#include "handlers/notifications.hpp"

#include <nlohmann/json.hpp>

#include "common/instant.hpp"
#include "http/api_error.hpp"
#include "realtime/kinds.hpp"

namespace mirtel::handlers {
namespace {

// Cap on the rows the list returns. The unread count is a separate query, so it can exceed this
// cap: 80 unread rows give 50 items and an unreadCount of 80.
constexpr int kListLimit = 50;

// Tells the caller's other windows that their bell must reload.
void announce_change(app::RequestContext& context, std::optional<std::string> notification_id) {
  // The caller is the recipient, so only the caller's own windows are targeted. entity_id is null
  // for mark-all.
  context.emit({.kind = realtime::kinds::kNotificationChanged,
                .company_id = context.company().id,
                .recipient_user_id = context.user().id,
                .entity_id = std::move(notification_id)});
}

}  // namespace

http::Response list_notifications(app::RequestContext& context) {
  const auto& user_id = context.user().id;
  const auto& company_id = context.company().id;
  // The id in ORDER BY breaks ties between rows created at the same instant, so entries with equal
  // timestamps keep a fixed order from one load to the next.
  auto query = context.db().prepare(
      "SELECT id, title, body, link_path, created_at, read_at FROM notifications "
      "WHERE user_id = ?1 AND company_id = ?2 ORDER BY created_at DESC, id LIMIT ?3");
  query.bind(1, user_id).bind(2, company_id).bind(3, kListLimit);
  auto items = nlohmann::json::array();
  while (query.step()) {
    nlohmann::json item{{"id", query.text(0)},
                        {"title", query.text(1)},
                        {"createdAt", format_instant(query.integer(4))},
                        {"readAt", instant_or_null(query.optional_integer(5))}};
    // body and linkPath are left out of the item when their columns are null, while readAt is
    // always present and may be null.
    if (auto body = query.optional_text(2)) item["body"] = std::move(*body);
    if (auto link = query.optional_text(3)) item["linkPath"] = std::move(*link);
    items.push_back(std::move(item));
  }
  auto unread = context.db().prepare(
      "SELECT COUNT(*) FROM notifications WHERE user_id = ?1 AND company_id = ?2 AND read_at IS "
      "NULL");
  unread.bind(1, user_id).bind(2, company_id).step();
  return http::json_response(200,
                             {{"items", std::move(items)}, {"unreadCount", unread.integer(0)}});
}

http::Response mark_notification_read(app::RequestContext& context) {
  (void)context.body();  // an empty object; anything but JSON is still refused
  const auto& id = context.param("notificationId");
  // COALESCE keeps the first read time, so a repeated call never moves read_at forward.
  const int changed = context.db()
                          .prepare(
                              "UPDATE notifications SET read_at = COALESCE(read_at, ?4) "
                              "WHERE id = ?1 AND user_id = ?2 AND company_id = ?3")
                          .bind(1, id)
                          .bind(2, context.user().id)
                          .bind(3, context.company().id)
                          .bind(4, context.now())
                          .execute();
  // Zero changed rows means no notification with this id belongs to this user in this company.
  // That case answers 404, the same as an unknown id.
  if (changed == 0) throw http::not_found("Notifica non trovata.");
  announce_change(context, id);
  return http::no_content();
}

http::Response mark_all_notifications_read(app::RequestContext& context) {
  (void)context.body();
  // Only unread rows are touched, so earlier read times are kept. The event below is sent even
  // when nothing was unread.
  context.db()
      .prepare(
          "UPDATE notifications SET read_at = ?3 WHERE user_id = ?1 AND company_id = ?2 AND "
          "read_at IS NULL")
      .bind(1, context.user().id)
      .bind(2, context.company().id)
      .bind(3, context.now())
      .execute();
  announce_change(context, std::nullopt);
  return http::no_content();
}

}  // namespace mirtel::handlers
