#pragma once

#include "app/request_context.hpp"
#include "http/response.hpp"

namespace mirtel::handlers {

// The caller's own notifications in the company.
http::Response list_notifications(app::RequestContext& context);      // GET …/notifications
http::Response mark_notification_read(app::RequestContext& context);  // PATCH …/notifications/{id}
http::Response mark_all_notifications_read(
    app::RequestContext& context);  // POST …/notifications/read-all

}  // namespace mirtel::handlers
