#pragma once

#include "app/request_context.hpp"
#include "http/response.hpp"

namespace mirtel::handlers {

// The three-step sign-in: e-mail, password (a remembered device skips the
// code), e-mailed six-digit code.
http::Response login_start(app::RequestContext& context);  // POST /auth/login/start
// POST /auth/login/password: the first step reads the attempt and asks for the
// password check, which runs before the handler's write transaction.
std::optional<http::Response> prepare_login_password(app::RequestContext& context,
                                                     app::SlowHashes& hashes);
http::Response login_password(app::RequestContext& context);
http::Response login_verify(app::RequestContext& context);  // POST /auth/login/verify
http::Response login_resend(app::RequestContext& context);  // POST /auth/login/resend

}  // namespace mirtel::handlers
