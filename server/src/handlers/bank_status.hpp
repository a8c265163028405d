#pragma once

#include "app/request_context.hpp"
#include "http/response.hpp"

namespace mirtel::handlers {

// GET /payments/revolut/status?companyId= (an owner or administrator of that company)
http::Response get_bank_connection_status(app::RequestContext& context);

}  // namespace mirtel::handlers
