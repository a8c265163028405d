#pragma once

#include "app/request_context.hpp"
#include "http/response.hpp"

namespace mirtel::handlers {

// Staff requests of a company, read and answered by its owners,
// administrators and managers.

// GET /companies/{companyId}/staff-requests?status=&from=&to=
http::Response list_staff_requests(app::RequestContext& context);
// GET /companies/{companyId}/staff-requests/{requestId}: {request, messages}
http::Response get_staff_request(app::RequestContext& context);
// PATCH /companies/{companyId}/staff-requests/{requestId} {status, note?}
http::Response review_staff_request(app::RequestContext& context);
// POST /companies/{companyId}/staff-requests/{requestId}/messages {body}
http::Response post_staff_request_message(app::RequestContext& context);

}  // namespace mirtel::handlers
