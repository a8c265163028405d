/*
 * Finds the users who receive a company's management notices and stores new unread notifications
 * for one user at a time.
 */
#include "notifications/notifications.hpp"

#include "common/ids.hpp"

namespace mirtel::notifications {

std::vector<std::string> company_manager_ids(storage::Connection& db,
                                             const std::string& company_id) {
  // Members whose role is owner, admin or manager, sorted by user id so the order is stable; a
  // company with none of these answers an empty list.
  auto query = db.prepare(
      "SELECT user_id FROM memberships WHERE company_id = ?1 "
      "AND role IN ('owner', 'admin', 'manager') ORDER BY user_id");
  query.bind(1, company_id);
  std::vector<std::string> ids;
  while (query.step()) ids.push_back(query.text(0));
  return ids;
}

std::string add_notification(storage::Connection& db, const std::string& user_id,
                             const NewNotification& notification, Millis now) {
  // Each call makes a fresh id and returns it; read_at starts NULL, which is what leaves the
  // notification unread.
  auto id = new_id();
  db.prepare(
        "INSERT INTO notifications (id, user_id, company_id, title, body, link_path, created_at, "
        "read_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, NULL)")
      .bind(1, id)
      .bind(2, user_id)
      .bind(3, notification.company_id)
      .bind(4, notification.title)
      .bind(5, notification.body)
      .bind(6, notification.link_path)
      .bind(7, now)
      .execute();
  return id;
}

}  // namespace mirtel::notifications
