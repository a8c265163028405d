/*
 * Declares the handler that issues a realtime ticket to a signed-in caller.
 */
#pragma once

#include "app/request_context.hpp"
#include "http/response.hpp"

namespace mirtel::handlers {

http::Response issue_realtime_ticket(app::RequestContext& context);  // POST /realtime/ticket

}  // namespace mirtel::handlers
