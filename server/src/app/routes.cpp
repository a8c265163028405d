#include "app/routes.hpp"

#include "handlers/companies.hpp"
#include "handlers/dev_tools.hpp"
#include "handlers/notifications.hpp"
#include "handlers/password_reset.hpp"
#include "handlers/realtime_ticket.hpp"
#include "handlers/session_handlers.hpp"
#include "handlers/sign_in.hpp"

namespace mirtel::app {

RouteTable build_routes(bool dev_mode) {
  using namespace mirtel::handlers;
  RouteTable routes;

  // Sign-in and session
  routes.get("/me", me);
  routes.post("/auth/login/start", login_start, Access::kPublic);
  routes.post("/auth/login/password", login_password, Access::kPublic);
  routes.post("/auth/login/verify", login_verify, Access::kPublic);
  routes.post("/auth/login/resend", login_resend, Access::kPublic);
  routes.post("/auth/device-login", device_login, Access::kPublic);
  routes.post("/auth/logout", logout);
  routes.post("/auth/password/forgot", forgot_password, Access::kPublic);
  routes.post("/auth/password/reset", reset_password, Access::kPublic);

  // Workspace
  routes.get("/companies", list_companies);
  routes.get("/companies/{companyId}/locations", list_locations);

  // Notifications bell
  routes.get("/companies/{companyId}/notifications", list_notifications);
  routes.patch("/companies/{companyId}/notifications/{id}", mark_notification_read);
  routes.post("/companies/{companyId}/notifications/read-all", mark_all_notifications_read);

  // Realtime (the socket itself is opened by the transport)
  routes.post("/realtime/ticket", issue_realtime_ticket);

  if (dev_mode) {
    routes.get("/dev/outbox", dev_outbox, Access::kPublic);
    routes.post("/dev/events", dev_emit_event);
    routes.post("/dev/clock", dev_advance_clock, Access::kPublic);
  }
  return routes;
}

}  // namespace mirtel::app
