#pragma once

#include "app/request_context.hpp"
#include "http/response.hpp"

namespace mirtel::handlers {

// GET and POST /companies/{companyId}/locations/{locationId}/work-areas
http::Response list_work_areas(app::RequestContext& context);
http::Response create_work_area(app::RequestContext& context);
// PATCH and DELETE …/work-areas/{areaId}
http::Response update_work_area(app::RequestContext& context);
http::Response delete_work_area(app::RequestContext& context);

}  // namespace mirtel::handlers
