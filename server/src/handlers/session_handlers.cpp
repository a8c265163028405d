/*
 * Handles the signed-in user's own profile, sign-in with a remembered device token, and sign-out.
 * Device login checks the failure throttle first and records a failure whenever the token or its
 * owner cannot be resolved. On success it rotates the token and opens a session bound to that
 * device. Logout ends the current session and, on request, also the device and the sessions opened
 * from it, then closes every ended session in one call.
 */
#include "handlers/session_handlers.hpp"

#include "auth/devices.hpp"
#include "auth/sessions.hpp"
#include "auth/users.hpp"
#include "handlers/session_answer.hpp"

namespace mirtel::handlers {

http::Response me(app::RequestContext& context) {
  return http::json_response(200, auth::user_json(context.user()));
}

http::Response device_login(app::RequestContext& context) {
  const auto token = context.body().text("deviceToken", true, 512);
  const auto subjects = sign_in_subjects(context, std::nullopt);
  // This only checks the throttle and counts nothing. The subjects leave out the account because
  // this request names no email.
  if (const auto refused = auth::check_failures(context.db(), subjects, context.now())) {
    return throttled_response(*refused);
  }
  const auto& keyring = context.services().keyring();
  const auto device =
      auth::find_active_device(context.db(), keyring, token, std::nullopt, context.now());
  const auto user =
      device ? auth::find_user_by_id(context.db(), auth::device_owner(context.db(), *device))
             : std::nullopt;
  // An unknown token and a device whose owner cannot be found get the same 401, and both count as
  // a failure.
  if (!user) {
    auth::record_failure(context.db(), subjects, context.now());
    return http::error_response(401, "Dispositivo non riconosciuto: accedi con email e password.");
  }
  // Every use replaces the token: a copied token works once at most.
  const auto rotated = auth::rotate_device_token(context.db(), keyring, *device, context.now());
  return http::json_response(200, open_session(context, *user, device, rotated));
}

http::Response logout(app::RequestContext& context) {
  // revokeDevice defaults to false, and it has an effect only when the current session was opened
  // from a device.
  const bool revoke_device = context.body().flag("revokeDevice", false);
  const auto& session = context.auth().session;
  auth::revoke_session(context.db(), session.id, context.now());
  std::vector<std::string> ended{session.id};
  if (revoke_device && session.device_id) {
    auth::revoke_device(context.db(), *session.device_id, context.now());
    const auto others =
        auth::revoke_device_sessions(context.db(), *session.device_id, context.now());
    ended.insert(ended.end(), others.begin(), others.end());
  }
  // Closing happens after all the database revocations and covers the current session together
  // with any device sessions ended above.
  context.close_sessions(ended);
  return http::no_content();
}

}  // namespace mirtel::handlers
