#pragma once

#include "app/request_context.hpp"
#include "http/response.hpp"

namespace mirtel::handlers {

// GET /companies/{companyId}/time-clock/sessions?from=&to=
http::Response list_time_clock_sessions(app::RequestContext& context);
// POST /companies/{companyId}/time-clock/sessions/{sessionId}/approve
http::Response approve_time_clock_session(app::RequestContext& context);
// POST /companies/{companyId}/time-clock/manual-punch
http::Response manual_punch(app::RequestContext& context);

}  // namespace mirtel::handlers
