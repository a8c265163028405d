/*
 * Stores a company's activities in the activities table and maps them to JSON. read_activity,
 * kSelect and bind_fields fix one column order: reads use kSelect's positions, while the insert
 * and update share bind_fields so the same parameter numbers mean the same columns in both
 * statements.
 */
#include "records/activities.hpp"

#include <array>
#include <nlohmann/json.hpp>

#include "common/instant.hpp"
#include "common/json_values.hpp"

namespace mirtel::records {
namespace {

// The only accepted priority spellings, matched exactly and case-sensitively.
constexpr std::array<std::string_view, 3> kPriorities{"high", "medium", "low"};

// The trailing space lets a WHERE clause be appended directly.
constexpr const char* kSelect =
    "SELECT id, company_id, title, description, due_date, priority, assignee, is_done, "
    "completed_at, created_at, updated_at FROM activities ";

Activity read_activity(const storage::Statement& row) {
  return {.id = row.text(0),
          .company_id = row.text(1),
          .title = row.text(2),
          .description = row.optional_text(3),
          .due_date = row.text(4),
          .priority = row.text(5),
          .assignee = row.optional_text(6),
          .is_done = row.boolean(7),
          .completed_at = row.optional_integer(8),
          .created_at = row.integer(9),
          .updated_at = row.integer(10)};
}

// Binds the values ?2 … ?9 shared by the insert and the update.
void bind_fields(storage::Statement& statement, const Activity& activity) {
  // The insert binds id at ?1 and company and creation time at ?10 and ?11 around these, so the
  // update can reuse the numbering without touching those columns.
  statement.bind(2, activity.title)
      .bind(3, activity.description)
      .bind(4, activity.due_date)
      .bind(5, activity.priority)
      .bind(6, activity.assignee)
      .bind(7, activity.is_done)
      .bind(8, activity.completed_at)
      .bind(9, activity.updated_at);
}

}  // namespace

bool is_known_priority(std::string_view priority) {
  for (const auto known : kPriorities) {
    if (priority == known) return true;
  }
  return false;
}

std::vector<Activity> list_activities(storage::Connection& db, const std::string& company_id,
                                      const std::string& from, const std::string& to) {
  // Both bounds are inclusive and compared as text, which orders YYYY-MM-DD dates chronologically;
  // ties fall to creation time, then id, for a stable order.
  auto query = db.prepare(std::string(kSelect) +
                          "WHERE company_id = ?1 AND due_date >= ?2 AND due_date <= ?3 "
                          "ORDER BY due_date, created_at, id");
  query.bind(1, company_id).bind(2, from).bind(3, to);
  std::vector<Activity> activities;
  while (query.step()) activities.push_back(read_activity(query));
  return activities;
}

std::optional<Activity> find_activity(storage::Connection& db, const std::string& activity_id) {
  auto query = db.prepare(std::string(kSelect) + "WHERE id = ?1");
  query.bind(1, activity_id);
  if (!query.step()) return std::nullopt;
  return read_activity(query);
}

void insert_activity(storage::Connection& db, const Activity& activity) {
  auto statement = db.prepare(
      "INSERT INTO activities (id, title, description, due_date, priority, assignee, is_done, "
      "completed_at, updated_at, company_id, created_at) "
      "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)");
  statement.bind(1, activity.id).bind(10, activity.company_id).bind(11, activity.created_at);
  bind_fields(statement, activity);
  statement.execute();
}

void update_activity(storage::Connection& db, const Activity& activity) {
  auto statement = db.prepare(
      "UPDATE activities SET title = ?2, description = ?3, due_date = ?4, priority = ?5, "
      "assignee = ?6, is_done = ?7, completed_at = ?8, updated_at = ?9 WHERE id = ?1");
  // company_id and created_at are not in the SET list, so an update never moves an activity to
  // another company or changes when it was made.
  statement.bind(1, activity.id);
  bind_fields(statement, activity);
  statement.execute();
}

nlohmann::json activity_json(const Activity& activity) {
  // Optional fields become JSON null; the three instants are formatted from milliseconds by
  // format_instant.
  return {{"id", activity.id},
          {"companyId", activity.company_id},
          {"title", activity.title},
          {"description", text_or_null(activity.description)},
          {"dueDate", activity.due_date},
          {"priority", activity.priority},
          {"assignee", text_or_null(activity.assignee)},
          {"isDone", activity.is_done},
          {"createdAt", format_instant(activity.created_at)},
          {"updatedAt", format_instant(activity.updated_at)},
          {"completedAt", instant_or_null(activity.completed_at)}};
}

}  // namespace mirtel::records
