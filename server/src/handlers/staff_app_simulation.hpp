#pragma once

#include "app/request_context.hpp"
#include "http/response.hpp"

namespace mirtel::handlers {

// Development mode only: the staff app, where employees send requests and
// write in their chats. The caller must be a member of the request's company.

// POST /dev/staff-app/requests {companyId, employeeId, requestType, reason?,
// startDate?, endDate?, amountCents?, overtimeMinutes?}
http::Response dev_staff_app_request(app::RequestContext& context);
// POST /dev/staff-app/requests/{requestId}/messages {body}
http::Response dev_staff_app_message(app::RequestContext& context);
// POST /dev/staff-app/requests/{requestId}/cancel
http::Response dev_staff_app_cancel(app::RequestContext& context);

}  // namespace mirtel::handlers
