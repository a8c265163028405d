#pragma once

#include "app/request_context.hpp"
#include "http/response.hpp"
#include "people/locations.hpp"

namespace mirtel::handlers {

// GET /companies/{companyId}/locations
http::Response list_locations(app::RequestContext& context);
// POST /companies/{companyId}/locations
http::Response create_location(app::RequestContext& context);
// GET /companies/{companyId}/locations/{locationId}
http::Response get_location(app::RequestContext& context);
// PATCH /companies/{companyId}/locations/{locationId}
http::Response update_location(app::RequestContext& context);

// The {locationId} of the path, a location of the request's company;
// otherwise 404.
people::Location location_in_path(app::RequestContext& context);

}  // namespace mirtel::handlers
