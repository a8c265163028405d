/*
 * Sign-in handlers for the e-mail, password, code and resend steps, tied together by a challenge
 * row that the client names by challengeId. login_start creates the challenge. The password step,
 * split into prepare_login_password and login_password, verifies the password, marks the
 * challenge, and then either opens a session for a remembered device or mails a code. login_verify
 * checks that code and opens the session, optionally remembering the device, while login_resend
 * replaces the code. The later steps reload the challenge through open_challenge, and the password
 * and code steps consult both per-challenge counters and the per-subject failure throttle before
 * doing any work.
 */
#include "handlers/sign_in.hpp"

#include <nlohmann/json.hpp>
#include <variant>

#include "auth/devices.hpp"
#include "auth/login_challenges.hpp"
#include "auth/sign_in_limits.hpp"
#include "auth/users.hpp"
#include "handlers/session_answer.hpp"
#include "http/api_error.hpp"
#include "mail/mailer.hpp"
#include "security/secrets.hpp"
#include "security/token_keyring.hpp"

namespace mirtel::handlers {
namespace {

// Length caps for the body fields read below.
constexpr std::size_t kMaxEmail = 254;
constexpr std::size_t kMaxPassword = 1024;
constexpr std::size_t kMaxToken = 512;
constexpr std::size_t kMaxDeviceName = 200;
// Purpose label passed to the keyring with each code, so codes are hashed under their own purpose.
constexpr std::string_view kCodePurpose = "login-code";

auth::Challenge open_challenge(app::RequestContext& context) {
  const auto id = context.body().text("challengeId", true, 100);
  auto challenge = auth::find_challenge(context.db(), id);
  // A missing challenge and an expired or closed one get the same answer.
  if (!challenge || !challenge->is_open(context.now())) {
    throw http::unprocessable("L’accesso è scaduto: ricomincia inserendo l’email.");
  }
  return std::move(*challenge);
}

std::string code_hash(app::RequestContext& context, const auth::Challenge& challenge,
                      std::string_view code) {
  // The challenge id is hashed together with the code, so the same code stored for one challenge
  // does not reproduce another challenge's hash.
  return context.services().keyring().hash(kCodePurpose, challenge.id + ":" + std::string(code));
}

// Mails a new code (any earlier one stops working) and answers the body of
// the password and resend steps.
nlohmann::json send_code(app::RequestContext& context, const auth::Challenge& challenge,
                         const auth::User& user) {
  const auto code = security::random_code();
  // The hash is stored before the mail is sent, and only the hash is kept. The plain code leaves
  // only through the mail and, in development mode, through the answer.
  auth::store_code(context.db(), challenge.id, code_hash(context, challenge, code), context.now());
  context.send_mail(
      {.to = user.email,
       .subject = "Il tuo codice di accesso a Mirtel Work",
       .text = "Il codice per accedere a Mirtel Work è " + code +
               ". Vale 10 minuti e si può usare una sola volta. Se non stai accedendo tu, "
               "cambia la password.",
       .code = code,
       .link = std::nullopt});
  nlohmann::json answer = nlohmann::json::object();
  // Only in development mode does the answer carry the code itself, so the flow can be completed
  // without a mailbox.
  if (context.services().dev_mode()) answer["devCode"] = code;
  return answer;
}

auth::DeviceDetails device_details(app::RequestContext& context) {
  // A blank or whitespace-only device name falls back to "Dispositivo".
  auto name = app::trim(context.body().optional_text("deviceName", kMaxDeviceName).value_or(""));
  auto user_agent = context.header("User-Agent");
  // The stored User-Agent is kept to at most 512 bytes.
  if (user_agent && user_agent->size() > 512) user_agent->resize(512);
  return {name.empty() ? "Dispositivo" : std::move(name), context.request().remote_address,
          std::move(user_agent)};
}

}  // namespace

http::Response login_start(app::RequestContext& context) {
  const auto& body = context.body();
  const auto email = body.text("email", true, kMaxEmail);
  // The area field is optional; when present it must be "erp".
  if (const auto area = body.optional_text("area", 20); area && *area != "erp") {
    throw http::unprocessable("Area di accesso non valida.");
  }
  // Only the presence of "@" is checked here.
  if (email.find('@') == std::string::npos)
    throw http::unprocessable("Inserisci un indirizzo email valido.");
  // The throttle is consulted before any lookup, so a refused request creates no challenge.
  if (const auto refused = auth::take_request(context.db(), auth::SignInEvent::kChallenge,
                                              sign_in_subjects(context, email), context.now())) {
    return throttled_response(*refused);
  }
  // Known or not, every address gets a challenge: the answer must not tell
  // which accounts exist.
  const auto user = auth::find_user_by_email(context.db(), email);
  // user_id stays empty for unknown addresses. The password step then loads no user and fails as a
  // wrong password.
  const auto id = auth::create_challenge(context.db(), email,
                                         user ? std::optional<std::string>(user->id) : std::nullopt,
                                         context.now());
  // maskedEmail masks the address as typed, not an account's address, so it reveals nothing about
  // whether the account exists.
  return http::json_response(200, {{"challengeId", id}, {"maskedEmail", mail::mask_email(email)}});
}

namespace {

// The password step as far as it goes without the argon2 check: read by
// both steps of the route, since the attempt may change in between.
struct PasswordStep {
  auth::Challenge challenge;
  std::optional<auth::User> user;
  std::string password;
  std::optional<std::string> device_token;
  auth::SignInSubjects subjects;
};

// Each early refusal is returned as a ready Response rather than thrown, so both callers can pass
// it back unchanged. The checks run in order: the challenge is open, the password is not yet
// verified, per-challenge failures are below kMaxPasswordFailures, and the throttle passes for the
// e-mail's sign-in subjects.
std::variant<http::Response, PasswordStep> read_password_step(app::RequestContext& context) {
  const auto& body = context.body();
  auto challenge = open_challenge(context);
  auto password = body.text("password", false, kMaxPassword);
  auto device_token = body.optional_text("deviceToken", kMaxToken);
  if (challenge.password_verified_at) {
    // The code is on its way; a new one comes only through the resend step,
    // with its cool-down.
    return http::error_response(
        409, "La password è già stata verificata: inserisci il codice ricevuto via email.");
  }
  if (challenge.password_failures >= auth::kMaxPasswordFailures) {
    return http::error_response(429,
                                "Troppi tentativi non riusciti: ricomincia inserendo l’email.");
  }
  auto subjects = sign_in_subjects(context, challenge.email);
  if (const auto refused = auth::check_failures(context.db(), subjects, context.now())) {
    return throttled_response(*refused);
  }
  // No user is loaded when the challenge was opened for an unknown address.
  auto user =
      challenge.user_id ? auth::find_user_by_id(context.db(), *challenge.user_id) : std::nullopt;
  return PasswordStep{std::move(challenge), std::move(user), std::move(password),
                      std::move(device_token), std::move(subjects)};
}

}  // namespace

// Queues the slow hash check with the stored hash, or with an empty string when there is no user,
// so unknown addresses go through the same verify call. Returning nullopt means login_password
// runs next; a value is a refusal to send as is.
std::optional<http::Response> prepare_login_password(app::RequestContext& context,
                                                     app::SlowHashes& hashes) {
  auto step = read_password_step(context);
  if (auto* refused = std::get_if<http::Response>(&step)) return std::move(*refused);
  auto& read = std::get<PasswordStep>(step);
  hashes.verify(read.user ? read.user->password_hash : std::string(), std::move(read.password));
  return std::nullopt;
}

http::Response login_password(app::RequestContext& context) {
  auto step = read_password_step(context);
  if (auto* refused = std::get_if<http::Response>(&step)) return std::move(*refused);
  const auto& [challenge, user, password, device_token, subjects] = std::get<PasswordStep>(step);
  // Asked with the same stored hash and password that prepare_login_password handed over. An empty
  // result is answered with 409 below.
  const auto checked =
      context.hashes().verified(user ? user->password_hash : std::string(), password);
  if (!checked) {
    // The password changed while this one was being checked.
    return http::error_response(409,
                                "La password è appena cambiata: ricomincia inserendo l’email.");
  }
  // A missing user fails even if the check passed, so an unknown address and a wrong password get
  // the same 422.
  const bool valid = user && *checked;
  if (!valid) {
    // Returned, not thrown: the failure count must be committed.
    auth::record_password_failure(context.db(), challenge.id);
    // Two counters grow: the challenge's own, which stops further tries at kMaxPasswordFailures,
    // and the per-subject one that check_failures consults on later steps.
    auth::record_failure(context.db(), subjects, context.now());
    return http::error_response(422, "Email o password non corretti.");
  }
  // Marked before the device branch, so a repeat of this step answers 409 whichever branch
  // follows.
  auth::mark_password_verified(context.db(), challenge.id, context.now());

  if (device_token) {
    const auto& keyring = context.services().keyring();
    // A remembered device counts only if its token is active and belongs to this same user.
    if (const auto device = auth::find_active_device(context.db(), keyring, *device_token, user->id,
                                                     context.now())) {
      auth::complete_challenge(context.db(), challenge.id, context.now());
      // A new token is issued on each use of a remembered device and returned with the session.
      const auto rotated = auth::rotate_device_token(context.db(), keyring, *device, context.now());
      return http::json_response(200, {{"session", open_session(context, *user, device, rotated)}});
    }
  }
  // Without a usable device token, the flow continues by mail. Here maskedEmail is the account's
  // stored address.
  auto answer = send_code(context, challenge, *user);
  answer["maskedEmail"] = mail::mask_email(user->email);
  return http::json_response(200, answer);
}

http::Response login_verify(app::RequestContext& context) {
  const auto& body = context.body();
  const auto challenge = open_challenge(context);
  const auto code = body.text("code", true, 32);
  const bool remember = body.flag("rememberDevice", false);
  // All three fields are set only after a successful password step, so calling verify early looks
  // like an expired attempt.
  if (!challenge.password_verified_at || !challenge.code_hash || !challenge.user_id) {
    throw http::unprocessable("L’accesso è scaduto: ricomincia inserendo l’email.");
  }
  // Checked before comparing, so once the limit is reached even the right code is refused.
  if (challenge.code_failures >= auth::kMaxCodeFailures) {
    return http::error_response(429, "Troppi codici errati: ricomincia inserendo l’email.");
  }
  const auto subjects = sign_in_subjects(context, challenge.email);
  if (const auto refused = auth::check_failures(context.db(), subjects, context.now())) {
    return throttled_response(*refused);
  }
  // A missing expiry counts as expired, and an expiry equal to now is already past.
  const bool expired = !challenge.code_expires_at || *challenge.code_expires_at <= context.now();
  // An expired code and a wrong code cost the same two counters and get one shared message.
  if (expired || !security::same_hash(code_hash(context, challenge, code), *challenge.code_hash)) {
    auth::record_code_failure(context.db(), challenge.id);
    auth::record_failure(context.db(), subjects, context.now());
    return http::error_response(422, "Codice non valido o scaduto.");
  }
  // The challenge is completed as soon as the code matches, before the user is loaded.
  auth::complete_challenge(context.db(), challenge.id, context.now());
  const auto user = auth::find_user_by_id(context.db(), *challenge.user_id);
  if (!user) throw http::unprocessable("L’accesso è scaduto: ricomincia inserendo l’email.");

  std::optional<std::string> device_id;
  std::optional<std::string> device_token;
  // A device is created only with rememberDevice; its id and token then go into the session
  // answer.
  if (remember) {
    auto device = auth::create_device(context.db(), context.services().keyring(), user->id,
                                      device_details(context), context.now());
    device_id = std::move(device.id);
    device_token = std::move(device.token);
  }
  return http::json_response(200, open_session(context, *user, device_id, device_token));
}

http::Response login_resend(app::RequestContext& context) {
  const auto challenge = open_challenge(context);
  if (!challenge.password_verified_at || !challenge.user_id) {
    throw http::unprocessable("L’accesso è scaduto: ricomincia inserendo l’email.");
  }
  // With code_sent_at set, a resend less than kCodeResendCooldown after it gets 429 and nothing
  // changes.
  if (challenge.code_sent_at &&
      context.now() - *challenge.code_sent_at < auth::kCodeResendCooldown) {
    return http::error_response(429, "Attendi qualche secondo prima di chiedere un nuovo codice.");
  }
  const auto user = auth::find_user_by_id(context.db(), *challenge.user_id);
  if (!user) throw http::unprocessable("L’accesso è scaduto: ricomincia inserendo l’email.");
  // send_code stores a new hash, so the previous code stops matching. maskedEmail is not added on
  // this step.
  return http::json_response(200, send_code(context, challenge, *user));
}

}  // namespace mirtel::handlers
