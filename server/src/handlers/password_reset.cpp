#include "handlers/password_reset.hpp"

#include "auth/devices.hpp"
#include "auth/password_resets.hpp"
#include "auth/sessions.hpp"
#include "auth/users.hpp"
#include "http/api_error.hpp"

namespace mirtel::handlers {
namespace {

constexpr std::size_t kMinPasswordLength = 8;

std::size_t utf8_length(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  }
  return count;
}

}  // namespace

http::Response forgot_password(app::RequestContext& context) {
  const auto email = context.body().text("email", true, 254);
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

http::Response reset_password(app::RequestContext& context) {
  const auto& body = context.body();
  const auto token = body.text("token", true, 512);
  const auto password = body.text("newPassword", false, 1024);
  if (utf8_length(password) < kMinPasswordLength) {
    throw http::unprocessable("La nuova password deve contenere almeno 8 caratteri.");
  }
  const auto user_id = auth::consume_password_reset(context.db(), context.services().keyring(),
                                                    token, context.now());
  if (!user_id) throw http::unprocessable("Il link di reset non è valido o è scaduto.");
  auth::set_password_hash(context.db(), *user_id, context.services().passwords().hash(password));
  auth::revoke_user_devices(context.db(), *user_id, context.now());
  context.close_sessions(auth::revoke_user_sessions(context.db(), *user_id, context.now()));
  return http::no_content();
}

}  // namespace mirtel::handlers
