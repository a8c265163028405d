/*
 * HTTP handlers to list, create, read and update a company's activities, each checked against the
 * caller's membership. List and create take the company from the query or the body and refuse
 * non-members with 403. Read and update reach the activity through activity_in_path, which answers
 * 404 for both a missing activity and one in another company. Create and update share the same
 * field reading and checks. Update also requires at least manager rank and keeps completed_at in
 * step with the done flag.
 */
#include "handlers/activities.hpp"

#include <array>

#include "app/body_fields.hpp"
#include "auth/memberships.hpp"
#include "common/ids.hpp"
#include "common/json_values.hpp"
#include "common/text_formats.hpp"
#include "http/api_error.hpp"
#include "records/activities.hpp"

namespace mirtel::handlers {
namespace {

// Upper bounds on each text field's length, passed to the body readers below.
constexpr std::size_t kMaxId = 100;
constexpr std::size_t kMaxTitle = 200;
constexpr std::size_t kMaxShort = 20;
constexpr std::size_t kMaxAssignee = 120;
constexpr std::size_t kMaxDescription = 10000;

// The activity dialog's labels, so that refusals name fields as the user sees them.
constexpr std::array kFieldLabels{
    app::FieldLabel{"companyId", "Società"},       app::FieldLabel{"title", "Titolo"},
    app::FieldLabel{"description", "Descrizione"}, app::FieldLabel{"dueDate", "Scadenza"},
    app::FieldLabel{"priority", "Priorità"},       app::FieldLabel{"assignee", "Responsabile"},
    app::FieldLabel{"isDone", "Completata"},
};

// The caller's role in the company; refused like every company path when the
// caller is no member.
std::string member_role(app::RequestContext& context, const std::string& company_id) {
  // Only the caller's own membership in that company counts; no other role opens a company here.
  const auto role = auth::membership_role(context.db(), context.user().id, company_id);
  if (!role) throw http::forbidden("Non hai accesso a questa società.");
  return *role;
}

// The activity of the path, reached only through a company the caller
// belongs to: any other is not found, so its existence does not show.
struct Reached {
  records::Activity activity;
  std::string role;
};

Reached activity_in_path(app::RequestContext& context) {
  auto activity = records::find_activity(context.db(), context.param("activityId"));
  if (activity) {
    auto role = auth::membership_role(context.db(), context.user().id, activity->company_id);
    // Both the activity and the role are moved into the result, so callers get the role without a
    // second lookup.
    if (role) return {std::move(*activity), std::move(*role)};
  }
  throw http::not_found("Attività non trovata.");
}

// Shared by create and update. companyId is not read here, so an update can never move an activity
// to another company.
void take_activity_fields(const app::JsonBody& body, records::Activity& activity) {
  app::take_text(body, "title", activity.title, kMaxTitle);
  app::take_optional_text(body, "description", activity.description, kMaxDescription,
                          app::Lines::kMultiple);
  app::take_text(body, "dueDate", activity.due_date, kMaxShort);
  app::take_text(body, "priority", activity.priority, kMaxShort);
  app::take_optional_text(body, "assignee", activity.assignee, kMaxAssignee);
}

// The checks run in this order, and only the first failure is reported: a missing title, a missing
// due date, a date not in YYYY-MM-DD form, then an unknown priority.
void check_activity(const records::Activity& activity) {
  if (activity.title.empty()) throw http::unprocessable("Il titolo è obbligatorio.");
  if (activity.due_date.empty()) throw http::unprocessable("La scadenza è obbligatoria.");
  if (!is_calendar_date(activity.due_date))
    throw http::unprocessable("La scadenza non è una data valida: usa il formato AAAA-MM-GG.");
  if (!records::is_known_priority(activity.priority))
    throw http::unprocessable("La priorità deve essere alta (high), media (medium) o bassa (low).");
}

}  // namespace

http::Response list_activities(app::RequestContext& context) {
  const auto company_id = context.query("companyId").value_or("");
  // A missing or empty companyId is a 400 here, before any membership lookup.
  if (company_id.empty()) throw http::bad_request("Indica la società (companyId).");
  // Called only for its refusal; the role itself is not needed to list.
  member_role(context, company_id);
  // The open defaults span every four-digit date, so leaving out from or to leaves that side
  // unbounded.
  const auto from = context.date_query("from").value_or("0000-01-01");
  const auto to = context.date_query("to").value_or("9999-12-31");
  return http::json_response(200,
                             json_list(records::list_activities(context.db(), company_id, from, to),
                                       records::activity_json));
}

http::Response create_activity(app::RequestContext& context) {
  const auto& body = context.body(kFieldLabels);
  // Priority starts as medium before the body's fields are read.
  records::Activity activity{.id = new_id(), .priority = "medium"};
  app::take_text(body, "companyId", activity.company_id, kMaxId);
  if (activity.company_id.empty()) throw http::unprocessable("Indica la società dell’attività.");
  // Membership is checked before the other fields are read, so a non-member gets 403 even when the
  // body is invalid.
  member_role(context, activity.company_id);
  take_activity_fields(body, activity);
  check_activity(activity);
  // Creation and last change share the same instant.
  activity.created_at = context.now();
  activity.updated_at = context.now();
  records::insert_activity(context.db(), activity);
  return http::json_response(201, records::activity_json(activity));
}

http::Response get_activity(app::RequestContext& context) {
  return http::json_response(200, records::activity_json(activity_in_path(context).activity));
}

http::Response update_activity(app::RequestContext& context) {
  auto [activity, role] = activity_in_path(context);
  // The rank check comes before the body is read, so lower roles are refused whatever they send.
  if (auth::rank_of(role) < auth::RoleRank::kManager)
    throw http::forbidden("Non hai i permessi per questa operazione.");
  const auto& body = context.body(kFieldLabels);
  // The old flag is kept before take_flag can change it, to tell whether this request is the one
  // that completes the activity.
  const bool was_done = activity.is_done;
  take_activity_fields(body, activity);
  app::take_flag(body, "isDone", activity.is_done);
  check_activity(activity);
  // completed_at is set only when the flag goes from false to true; an activity that was already
  // done keeps its first completion time. Clearing the flag erases the time.
  if (activity.is_done && !was_done) activity.completed_at = context.now();
  if (!activity.is_done) activity.completed_at.reset();
  activity.updated_at = context.now();
  records::update_activity(context.db(), activity);
  return http::json_response(200, records::activity_json(activity));
}

}  // namespace mirtel::handlers
