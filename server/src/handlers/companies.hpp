#pragma once

#include "app/request_context.hpp"
#include "http/response.hpp"

namespace mirtel::handlers {

http::Response list_companies(app::RequestContext& context);  // GET /companies
http::Response list_locations(
    app::RequestContext& context);  // GET /companies/{companyId}/locations

}  // namespace mirtel::handlers
