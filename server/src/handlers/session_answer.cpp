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

}  // namespace mirtel::handlers
