#include "handlers/password_reset.hpp"

#include <stdexcept>
#include <variant>

#include "auth/devices.hpp"
#include "auth/login_challenges.hpp"
#include "auth/password_resets.hpp"
#include "auth/sessions.hpp"
#include "auth/sign_in_limits.hpp"
#include "auth/users.hpp"
#include "common/text_formats.hpp"
#include "handlers/session_answer.hpp"
#include "http/api_error.hpp"

namespace mirtel::handlers {
namespace {

constexpr std::size_t kMinPasswordLength = 8;

}  // namespace

http::Response forgot_password(app::RequestContext& context) {
  const auto email = context.body().text("email", true, 254);
  // Counted by the address as typed, so that a refusal does not tell whether
  // it has an account either.
  if (const auto refused = auth::take_request(context.db(), auth::SignInEvent::kResetMail,
                                              sign_in_subjects(context, email), context.now())) {
    return throttled_response(*refused);
  }
  // The same answer whether or not the address has an account.
  if (const auto user = auth::find_user_by_email(context.db(), email)) {
    const auto token = auth::create_password_reset(context.db(), context.services().keyring(),
                                                   user->id, context.now());
    const auto link = "/reset-password?token=" + token;
    context.send_mail(
        {.to = user->email,
         .subject = "Reimposta la password di Mirtel Work",
         .text =
             "Per scegliere una nuova password apri questo link entro 30 minuti: " + link +
             "\nIl link vale una sola volta. Se non hai chiesto tu il reset, ignora questa email.",
         .code = std::nullopt,
         .link = link});
  }
  return http::no_content();
}

namespace {

struct ResetStep {
  std::string token;
  std::string password;
};

// The body's checks, and the refusal while the address is held back; both
// steps of the route read it.
std::variant<http::Response, ResetStep> read_reset_step(app::RequestContext& context) {
  const auto& body = context.body();
  auto token = body.text("token", true, 512);
  auto password = body.text("newPassword", false, 1024);
  if (utf8_length(password) < kMinPasswordLength) {
    throw http::unprocessable("La nuova password deve contenere almeno 8 caratteri.");
  }
  if (const auto refused = auth::check_failures(
          context.db(), sign_in_subjects(context, std::nullopt), context.now())) {
    return throttled_response(*refused);
  }
  return ResetStep{std::move(token), std::move(password)};
}

}  // namespace

std::optional<http::Response> prepare_reset_password(app::RequestContext& context,
                                                     app::SlowHashes& hashes) {
  auto step = read_reset_step(context);
  if (auto* refused = std::get_if<http::Response>(&step)) return std::move(*refused);
  hashes.hash(std::move(std::get<ResetStep>(step).password));
  return std::nullopt;
}

http::Response reset_password(app::RequestContext& context) {
  auto step = read_reset_step(context);
  if (auto* refused = std::get_if<http::Response>(&step)) return std::move(*refused);
  const auto& [token, password] = std::get<ResetStep>(step);
  const auto subjects = sign_in_subjects(context, std::nullopt);
  const auto user_id = auth::consume_password_reset(context.db(), context.services().keyring(),
                                                    token, context.now());
  if (!user_id) {
    // Returned, not thrown: the failure must be committed.
    auth::record_failure(context.db(), subjects, context.now());
    return http::error_response(422, "Il link di reset non è valido o è scaduto.");
  }
  const auto hash = context.hashes().hashed(password);
  if (!hash) throw std::logic_error("new password was not hashed");
  auth::set_password_hash(context.db(), *user_id, *hash);
  auth::revoke_user_devices(context.db(), *user_id, context.now());
  // A code mailed before the new password must not open a session after it.
  auth::end_user_challenges(context.db(), *user_id, context.now());
  context.close_sessions(auth::revoke_user_sessions(context.db(), *user_id, context.now()));
  return http::no_content();
}

}  // namespace mirtel::handlers
