#pragma once

#include "app/request_context.hpp"
#include "http/response.hpp"

namespace mirtel::handlers {

// GET /companies/{companyId}/settings: every key, defaults filled in.
http::Response get_company_settings(app::RequestContext& context);
// PUT /companies/{companyId}/settings: changes only the keys the body carries.
http::Response update_company_settings(app::RequestContext& context);

}  // namespace mirtel::handlers
