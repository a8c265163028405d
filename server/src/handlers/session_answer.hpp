#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/request_context.hpp"
#include "auth/users.hpp"

namespace mirtel::handlers {

// Opens a session for the user and answers the Session the client installs:
// {token, user, deviceToken?}. device_id binds the session to the remembered
// device it came from; device_token is sent only when the device is (still)
// remembered.
nlohmann::json open_session(app::RequestContext& context, const auth::User& user,
                            const std::optional<std::string>& device_id,
                            const std::optional<std::string>& device_token);

}  // namespace mirtel::handlers
