#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/request_context.hpp"
#include "auth/sign_in_limits.hpp"
#include "auth/users.hpp"
#include "http/response.hpp"

namespace mirtel::handlers {

// Opens a session for the user and answers the Session the client installs:
// {token, user, deviceToken?}. device_id binds the session to the remembered
// device it came from; device_token is sent only when the device is (still)
// remembered.
nlohmann::json open_session(app::RequestContext& context, const auth::User& user,
                            const std::optional<std::string>& device_id,
                            const std::optional<std::string>& device_token);

// Who a sign-in step counts against: the client's address and, when the step
// names one, the account.
auth::SignInSubjects sign_in_subjects(const app::RequestContext& context,
                                      std::optional<std::string_view> email);

// 429 with the wait in Retry-After.
http::Response throttled_response(const auth::Throttled& throttled);

}  // namespace mirtel::handlers
