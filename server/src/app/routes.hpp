#pragma once

#include "app/route_table.hpp"

namespace mirtel::app {

// Every endpoint of the API under /api/v1, in one table.
RouteTable build_routes(bool dev_mode);

}  // namespace mirtel::app
