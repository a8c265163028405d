#pragma once

#include "app/request_context.hpp"
#include "http/response.hpp"

namespace mirtel::handlers {

http::Response forgot_password(app::RequestContext& context);  // POST /auth/password/forgot
http::Response reset_password(app::RequestContext& context);   // POST /auth/password/reset

}  // namespace mirtel::handlers
