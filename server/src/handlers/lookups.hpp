#pragma once

#include "app/request_context.hpp"
#include "http/response.hpp"

namespace mirtel::handlers {

// GET /lookups: the value lists shared by every company.
http::Response list_lookups(app::RequestContext& context);

}  // namespace mirtel::handlers
