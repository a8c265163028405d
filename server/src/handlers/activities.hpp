#pragma once

#include "app/request_context.hpp"
#include "http/response.hpp"

namespace mirtel::handlers {

// The company's activities (reminders). The company comes in the query or
// the body, or through the activity's own company for /activities/{id}: each
// is checked against the caller's memberships.

// GET /activities?companyId=&from=&to= (from and to optional, on the due date)
http::Response list_activities(app::RequestContext& context);
// POST /activities: any member of the body's company
http::Response create_activity(app::RequestContext& context);
// GET /activities/{activityId}
http::Response get_activity(app::RequestContext& context);
// PATCH /activities/{activityId}: the done flag or the fields; owners,
// administrators and managers of the activity's company only
http::Response update_activity(app::RequestContext& context);

}  // namespace mirtel::handlers
