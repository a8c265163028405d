#pragma once

#include "app/request_context.hpp"
#include "http/response.hpp"

namespace mirtel::handlers {

// The three-step sign-in: e-mail, password (a remembered device skips the
// code), e-mailed six-digit code.
http::Response login_start(app::RequestContext& context);     // POST /auth/login/start
http::Response login_password(app::RequestContext& context);  // POST /auth/login/password
http::Response login_verify(app::RequestContext& context);    // POST /auth/login/verify
http::Response login_resend(app::RequestContext& context);    // POST /auth/login/resend

}  // namespace mirtel::handlers
