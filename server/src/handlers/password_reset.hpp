#pragma once

#include "app/request_context.hpp"
#include "http/response.hpp"

namespace mirtel::handlers {

http::Response forgot_password(app::RequestContext& context);  // POST /auth/password/forgot
// POST /auth/password/reset: the new password is hashed between the two steps.
std::optional<http::Response> prepare_reset_password(app::RequestContext& context,
                                                     app::SlowHashes& hashes);
http::Response reset_password(app::RequestContext& context);

}  // namespace mirtel::handlers
