#pragma once

#include "app/request_context.hpp"
#include "http/response.hpp"

namespace mirtel::handlers {

http::Response list_companies(app::RequestContext& context);  // GET /companies

}  // namespace mirtel::handlers
