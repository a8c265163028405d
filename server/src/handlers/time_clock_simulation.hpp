#pragma once

#include "app/request_context.hpp"
#include "http/response.hpp"

namespace mirtel::handlers {

// Development mode only: the external actors of the time clock.

// POST /dev/time-clock/kiosk-punch {deviceToken, employeeCode, pin, eventType?}
// A punch on a web kiosk; the first step checks the PIN before the handler's
// write transaction.
std::optional<http::Response> prepare_kiosk_punch(app::RequestContext& context,
                                                  app::SlowHashes& hashes);
http::Response dev_kiosk_punch(app::RequestContext& context);
// POST /dev/time-clock/terminal-events {deviceId, events, error?}
// What the local connector of a wall terminal sends.
http::Response dev_terminal_events(app::RequestContext& context);

// Runs the work that falls due when the development clock moves.
void run_due_time_clock_jobs(app::RequestContext& context, Millis now);

}  // namespace mirtel::handlers
