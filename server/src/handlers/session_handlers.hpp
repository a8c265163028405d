#pragma once

#include "app/request_context.hpp"
#include "http/response.hpp"

namespace mirtel::handlers {

http::Response me(app::RequestContext& context);            // GET /me
http::Response device_login(app::RequestContext& context);  // POST /auth/device-login
http::Response logout(app::RequestContext& context);        // POST /auth/logout

}  // namespace mirtel::handlers
