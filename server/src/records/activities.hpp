#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/clock.hpp"
#include "storage/connection.hpp"

namespace mirtel::records {

// One of the company's reminders. completed_at is set while is_done.
struct Activity {
  std::string id;
  std::string company_id;
  std::string title;
  std::optional<std::string> description;
  std::string due_date;  // YYYY-MM-DD
  std::string priority;  // high, medium or low
  std::optional<std::string> assignee;
  bool is_done = false;
  std::optional<Millis> completed_at;
  Millis created_at = 0;
  Millis updated_at = 0;
};

// high, medium and low.
bool is_known_priority(std::string_view priority);

// The company's activities due in [from, to], by due date, then creation.
std::vector<Activity> list_activities(storage::Connection& db, const std::string& company_id,
                                      const std::string& from, const std::string& to);
// An activity by id, whatever its company: the caller checks the company.
std::optional<Activity> find_activity(storage::Connection& db, const std::string& activity_id);
void insert_activity(storage::Connection& db, const Activity& activity);
void update_activity(storage::Connection& db, const Activity& activity);

nlohmann::json activity_json(const Activity& activity);

}  // namespace mirtel::records
