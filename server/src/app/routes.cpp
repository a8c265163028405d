/*
 * Builds the API's route table, binding each method and path pattern to a handler with its access,
 * minimum role, body limit and optional prepare step. Paths beginning with /companies/{companyId}
 * are company-scoped by their pattern, and role-ranked ones admit members of at least that rank;
 * scoped routes registered without a role admit every member. Routes needing hashes carry a
 * prepare step that runs before the handler's own transaction. The development routes exist only
 * when dev_mode is true, and the table returned by value owns every handler.
 */
#include "app/routes.hpp"

#include "handlers/activities.hpp"
#include "handlers/bank_status.hpp"
#include "handlers/companies.hpp"
#include "handlers/company_settings.hpp"
#include "handlers/dev_bank.hpp"
#include "handlers/dev_tools.hpp"
#include "handlers/employee_access.hpp"
#include "handlers/employee_bank_account.hpp"
#include "handlers/employee_bank_payments.hpp"
#include "handlers/employee_cash_payments.hpp"
#include "handlers/employee_ledger.hpp"
#include "handlers/employee_profile.hpp"
#include "handlers/employees.hpp"
#include "handlers/locations.hpp"
#include "handlers/lookups.hpp"
#include "handlers/news.hpp"
#include "handlers/notifications.hpp"
#include "handlers/password_reset.hpp"
#include "handlers/pay_profile.hpp"
#include "handlers/payment_history.hpp"
#include "handlers/payroll_preview.hpp"
#include "handlers/realtime_ticket.hpp"
#include "handlers/session_handlers.hpp"
#include "handlers/shift_templates.hpp"
#include "handlers/shifts.hpp"
#include "handlers/sign_in.hpp"
#include "handlers/staff_app_simulation.hpp"
#include "handlers/staff_documents.hpp"
#include "handlers/staff_requests.hpp"
#include "handlers/time_clock_devices.hpp"
#include "handlers/time_clock_sessions.hpp"
#include "handlers/time_clock_simulation.hpp"
#include "handlers/work_areas.hpp"

namespace mirtel::app {

// dev_mode only adds the routes at the end; every other registration is the same either way.
RouteTable build_routes(bool dev_mode) {
  using namespace mirtel::handlers;
  constexpr auto kAdmin = auth::RoleRank::kAdmin;
  RouteTable routes;

  // Sign-in and session
  routes.get("/me", me);
  // Public because the caller has no session yet; the other sign-in steps are public for the same
  // reason.
  routes.post("/auth/login/start", login_start, Access::kPublic);
  // Written with add because it carries a prepare step: the hash work runs first, and
  // login_password then finds the results in context.hashes() inside its own transaction.
  routes.add({.method = http::Method::kPost,
              .pattern = "/auth/login/password",
              .handler = login_password,
              .access = Access::kPublic,
              .prepare = prepare_login_password});
  routes.post("/auth/login/verify", login_verify, Access::kPublic);
  routes.post("/auth/login/resend", login_resend, Access::kPublic);
  routes.post("/auth/device-login", device_login, Access::kPublic);
  // Default kSession: logging out needs the valid token it ends.
  routes.post("/auth/logout", logout);
  routes.post("/auth/password/forgot", forgot_password, Access::kPublic);
  // Same two-step form as the password sign-in, with prepare_reset_password running before the
  // handler.
  routes.add({.method = http::Method::kPost,
              .pattern = "/auth/password/reset",
              .handler = reset_password,
              .access = Access::kPublic,
              .prepare = prepare_reset_password});

  // Workspace
  routes.get("/companies", list_companies);

  // Notifications bell
  routes.get("/companies/{companyId}/notifications", list_notifications);
  // The Access overload keeps min_role at kMember, so every company member passes the dispatcher
  // here.
  routes.patch("/companies/{companyId}/notifications/{notificationId}", mark_notification_read);
  routes.post("/companies/{companyId}/notifications/read-all", mark_all_notifications_read);

  // Staff directory: every member reads, administrators change
  routes.get("/companies/{companyId}/employees", list_employees);
  // Create and update both use prepare_employee_pin as their first step and both require kAdmin;
  // only add can set a prepare step.
  routes.add({.method = http::Method::kPost,
              .pattern = "/companies/{companyId}/employees",
              .handler = create_employee,
              .min_role = kAdmin,
              .prepare = prepare_employee_pin});
  routes.get("/companies/{companyId}/employees/{employeeId}", get_employee);
  routes.add({.method = http::Method::kPatch,
              .pattern = "/companies/{companyId}/employees/{employeeId}",
              .handler = update_employee,
              .min_role = kAdmin,
              .prepare = prepare_employee_pin});
  // No company segment, so this route is not company-scoped and needs only a session.
  routes.get("/lookups", list_lookups);

  // Employee record: the app account and its access
  routes.add({.method = http::Method::kPut,
              .pattern = "/companies/{companyId}/employees/{employeeId}/access",
              .handler = update_employee_access,
              .min_role = kAdmin,
              .prepare = prepare_employee_access});
  // Reads stay at kMember while the matching PATCH takes kAdmin through the role overload.
  routes.get("/companies/{companyId}/employees/{employeeId}/profile", get_employee_profile);
  routes.patch("/companies/{companyId}/employees/{employeeId}/profile", update_employee_profile,
               kAdmin);
  routes.get("/companies/{companyId}/employees/{employeeId}/pay-profile", get_pay_profile);
  routes.patch("/companies/{companyId}/employees/{employeeId}/pay-profile", update_pay_profile,
               kAdmin);
  // RouteTable has no PUT shorthand, so PUT routes are always written with add, setting min_role
  // there.
  routes.add({.method = http::Method::kPut,
              .pattern = "/companies/{companyId}/payments/employees/{employeeId}/bank-account",
              .handler = save_employee_bank_account,
              .min_role = kAdmin});
  routes.get("/companies/{companyId}/payments/employees/{employeeId}/payment-history",
             get_employee_payment_history);
  routes.get("/companies/{companyId}/staff-documents", list_staff_documents);
  // The upload has a body limit of its own instead of the default kJsonBodyLimit, so larger
  // documents are not refused with 413 at that limit.
  routes.add({.method = http::Method::kPost,
              .pattern = "/companies/{companyId}/staff-documents",
              .handler = upload_staff_document,
              .min_role = kAdmin,
              .body_limit = kStaffDocumentBodyLimit});
  routes.get("/companies/{companyId}/staff-documents/{documentId}/download",
             download_staff_document);
  // del always takes a role; here only administrators may delete.
  routes.del("/companies/{companyId}/staff-documents/{documentId}", delete_staff_document, kAdmin);

  // Locations with their work areas and shift templates
  routes.get("/companies/{companyId}/locations", list_locations);
  // Creating and changing locations, work areas and shift templates below all require kAdmin,
  // while their reads stay at kMember.
  routes.post("/companies/{companyId}/locations", create_location, kAdmin);
  routes.get("/companies/{companyId}/locations/{locationId}", get_location);
  routes.patch("/companies/{companyId}/locations/{locationId}", update_location, kAdmin);
  routes.get("/companies/{companyId}/locations/{locationId}/work-areas", list_work_areas);
  routes.post("/companies/{companyId}/locations/{locationId}/work-areas", create_work_area, kAdmin);
  routes.patch("/companies/{companyId}/locations/{locationId}/work-areas/{areaId}",
               update_work_area, kAdmin);
  routes.del("/companies/{companyId}/locations/{locationId}/work-areas/{areaId}", delete_work_area,
             kAdmin);
  routes.get("/companies/{companyId}/locations/{locationId}/shift-templates", list_shift_templates);
  routes.post("/companies/{companyId}/locations/{locationId}/shift-templates",
              create_shift_template, kAdmin);
  routes.patch("/companies/{companyId}/locations/{locationId}/shift-templates/{templateId}",
               update_shift_template, kAdmin);
  routes.del("/companies/{companyId}/locations/{locationId}/shift-templates/{templateId}",
             delete_shift_template, kAdmin);

  // Shift planning: every member reads, managers and administrators plan
  constexpr auto kManager = auth::RoleRank::kManager;
  routes.get("/companies/{companyId}/employees/{employeeId}/access", get_employee_access);
  routes.get("/companies/{companyId}/shifts", list_shifts);
  // kManager admits managers and administrators, since the dispatcher checks for at least the
  // given rank.
  routes.post("/companies/{companyId}/shifts", create_shift, kManager);
  routes.patch("/companies/{companyId}/shifts/{shiftId}", update_shift, kManager);
  routes.del("/companies/{companyId}/shifts/{shiftId}", delete_shift, kManager);
  routes.get("/companies/{companyId}/shift-types", list_shift_types);

  // Time clock: every member reads; managers approve; administrators punch by
  // hand, register devices and set the policy
  routes.get("/companies/{companyId}/time-clock/sessions", list_time_clock_sessions);
  // Approving needs kManager, while the manual punch and device registration below need kAdmin.
  routes.post("/companies/{companyId}/time-clock/sessions/{sessionId}/approve",
              approve_time_clock_session, kManager);
  routes.post("/companies/{companyId}/time-clock/manual-punch", manual_punch, kAdmin);
  routes.get("/companies/{companyId}/time-clock/devices", list_time_clock_devices);
  routes.post("/companies/{companyId}/time-clock/devices", create_time_clock_device, kAdmin);
  routes.get("/companies/{companyId}/settings", get_company_settings);
  // The settings PUT uses add, the only way to give a PUT a role.
  routes.add({.method = http::Method::kPut,
              .pattern = "/companies/{companyId}/settings",
              .handler = update_company_settings,
              .min_role = kAdmin});

  // News for the staff app: every member reads, managers and administrators
  // write and publish
  routes.get("/companies/{companyId}/news", list_news);
  routes.post("/companies/{companyId}/news", create_news, kManager);
  routes.get("/companies/{companyId}/news/{newsId}", get_news);
  routes.del("/companies/{companyId}/news/{newsId}", delete_news, kManager);
  routes.post("/companies/{companyId}/news/{newsId}/publish", publish_news, kManager);
  // The image read has no role, so every member may fetch it; the upload below uses
  // news_image_body_limit() instead of the default limit.
  routes.get("/companies/{companyId}/news/{newsId}/image", get_news_image);
  routes.add({.method = http::Method::kPost,
              .pattern = "/companies/{companyId}/news/{newsId}/image",
              .handler = upload_news_image,
              .min_role = kManager,
              .body_limit = news_image_body_limit()});
  // Activities: the company is in the query or body, or the activity's own; any
  // member reads and creates, managers and administrators edit and complete
  routes.get("/activities", list_activities);
  // These paths lack the /companies/{companyId} prefix, so they are not company-scoped and the
  // dispatcher applies no membership or role gate; only a session is required.
  routes.post("/activities", create_activity);
  routes.get("/activities/{activityId}", get_activity);
  routes.patch("/activities/{activityId}", update_activity);
  // Staff requests: health data and pay, so owners, administrators and
  // managers only, reads included
  routes.add({.method = http::Method::kGet,
              .pattern = "/companies/{companyId}/staff-requests",
              .handler = list_staff_requests,
              .min_role = kManager});
  // get() takes no role, so role-gated reads like these staff-request ones are written out with
  // add.
  routes.add({.method = http::Method::kGet,
              .pattern = "/companies/{companyId}/staff-requests/{requestId}",
              .handler = get_staff_request,
              .min_role = kManager});
  routes.patch("/companies/{companyId}/staff-requests/{requestId}", review_staff_request, kManager);
  routes.post("/companies/{companyId}/staff-requests/{requestId}/messages",
              post_staff_request_message, kManager);

  // Staff payments: company administrators only
  const auto admin_get = [&](std::string pattern, Handler handler) {
    // Fills the GET-with-role form that RouteTable lacks, for the admin-only payment reads below.
    routes.add({.method = http::Method::kGet,
                .pattern = std::move(pattern),
                .handler = std::move(handler),
                .min_role = kAdmin});
  };
  admin_get("/companies/{companyId}/payments/employee-ledger", list_employee_ledger);
  admin_get("/companies/{companyId}/payments/employee-ledger/{source}/{entryId}",
            get_employee_ledger_entry);
  admin_get("/companies/{companyId}/payments/payroll-preview", get_payroll_preview);
  // Creating cash and bank payments is admin-only, like the payment reads.
  routes.post("/companies/{companyId}/payments/employee-cash-payments",
              create_employee_cash_payments, kAdmin);
  routes.post("/companies/{companyId}/payments/employee-bank-payments",
              create_employee_bank_payments, kAdmin);
  // The company is a query value here: the handler checks the membership
  routes.get("/payments/revolut/status", get_bank_connection_status);

  // Realtime (the socket itself is opened by the transport)
  routes.post("/realtime/ticket", issue_realtime_ticket);

  // Everything inside exists only in dev mode; without it these paths match no route at all.
  if (dev_mode) {
    // Several development routes are public, needing no session.
    routes.get("/dev/outbox", dev_outbox, Access::kPublic);
    routes.post("/dev/events", dev_emit_event);
    routes.post("/dev/clock", dev_advance_clock, Access::kPublic);
    // Public yet with a prepare step, like the sign-in routes, so its hashes are ready before the
    // handler runs.
    routes.add({.method = http::Method::kPost,
                .pattern = "/dev/time-clock/kiosk-punch",
                .handler = dev_kiosk_punch,
                .access = Access::kPublic,
                .prepare = prepare_kiosk_punch});
    routes.post("/dev/time-clock/terminal-events", dev_terminal_events);
    routes.post("/dev/staff-app/news/{newsId}/read", dev_read_news);
    // No access or role is given, so the defaults apply: a session and kMember; the pattern starts
    // with /dev, so it is not company-scoped despite {companyId}.
    routes.add({.method = http::Method::kPut,
                .pattern = "/dev/bank/{companyId}",
                .handler = dev_configure_bank});
    routes.post("/dev/bank/batches/{batchId}/authorise", dev_authorise_bank_batch);
    routes.post("/dev/bank/batches/{batchId}/execute", dev_execute_bank_batch);
    routes.post("/dev/faults", dev_add_fault, Access::kPublic);
    routes.post("/dev/staff-app/requests", dev_staff_app_request);
    routes.post("/dev/staff-app/requests/{requestId}/messages", dev_staff_app_message);
    routes.post("/dev/staff-app/requests/{requestId}/cancel", dev_staff_app_cancel);
  }
  // The table is returned by value, holding the routes and the router built from them.
  return routes;
}

}  // namespace mirtel::app
