#pragma once

#include "app/request_context.hpp"
#include "http/response.hpp"

namespace mirtel::handlers {

// GET and POST /companies/{companyId}/locations/{locationId}/shift-templates
http::Response list_shift_templates(app::RequestContext& context);
http::Response create_shift_template(app::RequestContext& context);
// PATCH and DELETE …/shift-templates/{templateId}
http::Response update_shift_template(app::RequestContext& context);
http::Response delete_shift_template(app::RequestContext& context);

}  // namespace mirtel::handlers
