#pragma once

#include "app/request_context.hpp"
#include "http/response.hpp"

namespace mirtel::handlers {

// Development mode only: these routes do not exist otherwise.
http::Response dev_outbox(app::RequestContext& context);         // GET /dev/outbox?to=
http::Response dev_emit_event(app::RequestContext& context);     // POST /dev/events
http::Response dev_advance_clock(app::RequestContext& context);  // POST /dev/clock

}  // namespace mirtel::handlers
