#pragma once

#include "app/request_context.hpp"
#include "http/response.hpp"

namespace mirtel::handlers {

// GET /companies/{companyId}/time-clock/devices
http::Response list_time_clock_devices(app::RequestContext& context);
// POST /companies/{companyId}/time-clock/devices
// Answers the device and its kiosk token, which is never shown again.
http::Response create_time_clock_device(app::RequestContext& context);

}  // namespace mirtel::handlers
