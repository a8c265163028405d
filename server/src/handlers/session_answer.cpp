/*
 * Helpers shared by the sign-in handlers: building the session answer after a successful sign-in,
 * naming the subjects that rate limits count against, and turning a throttle refusal into a 429
 * response.
 */
#include "handlers/session_answer.hpp"

#include "auth/sessions.hpp"

namespace mirtel::handlers {

nlohmann::json open_session(app::RequestContext& context, const auth::User& user,
                            const std::optional<std::string>& device_id,
                            const std::optional<std::string>& device_token) {
  const auto session = auth::create_session(context.db(), context.services().keyring(), user.id,
                                            device_id, context.now());
  nlohmann::json answer{{"token", session.token}, {"user", auth::user_json(user)}};
  if (device_token) answer["deviceToken"] = *device_token;
  return answer;
}

auth::SignInSubjects sign_in_subjects(const app::RequestContext& context,
                                      std::optional<std::string_view> email) {
  const auto& address = context.request().remote_address;
  // A request without a remote address is counted under the single subject "unknown", so all such
  // requests share one limit.
  return {email ? std::optional<std::string>(auth::account_subject(*email)) : std::nullopt,
          address.empty() ? "unknown" : address};
}

http::Response throttled_response(const auth::Throttled& throttled) {
  auto response = http::error_response(429, throttled.message);
  // The wait is rounded up to whole kSecond units, so a wait worth 1.5 of them is sent as 2 and
  // the client never retries too early.
  response.headers.set("Retry-After",
                       std::to_string((throttled.retry_after + kSecond - 1) / kSecond));
  return response;
}

}  // namespace mirtel::handlers
