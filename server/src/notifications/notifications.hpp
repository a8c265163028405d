#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/clock.hpp"
#include "storage/connection.hpp"

namespace mirtel::notifications {

struct NewNotification {
  std::string company_id;
  std::string title;
  std::optional<std::string> body;
  std::optional<std::string> link_path;
};

// The users whose bell hears of the company's staff matters: its owners,
// administrators and managers.
std::vector<std::string> company_manager_ids(storage::Connection& db,
                                             const std::string& company_id);

// Puts the notification in the user's bell (unread); answers its id. The
// caller announces it with notification.changed to the user.
std::string add_notification(storage::Connection& db, const std::string& user_id,
                             const NewNotification& notification, Millis now);

}  // namespace mirtel::notifications
