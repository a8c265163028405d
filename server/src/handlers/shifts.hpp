#pragma once

#include "app/request_context.hpp"
#include "http/response.hpp"

namespace mirtel::handlers {

// GET /companies/{companyId}/shifts?storeId=&from=&to= (each filter optional)
http::Response list_shifts(app::RequestContext& context);
// POST /companies/{companyId}/shifts
http::Response create_shift(app::RequestContext& context);
// PATCH and DELETE /companies/{companyId}/shifts/{shiftId}
http::Response update_shift(app::RequestContext& context);
http::Response delete_shift(app::RequestContext& context);
// GET /companies/{companyId}/shift-types?storeId= (without it, every location's)
http::Response list_shift_types(app::RequestContext& context);

}  // namespace mirtel::handlers
