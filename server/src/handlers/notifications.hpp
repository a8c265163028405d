#pragma once

#include "app/request_context.hpp"
#include "http/response.hpp"

namespace mirtel::handlers {

// The caller's own notifications in the company: GET …/notifications,
// PATCH …/notifications/{notificationId}, POST …/notifications/read-all.
http::Response list_notifications(app::RequestContext& context);
http::Response mark_notification_read(app::RequestContext& context);
http::Response mark_all_notifications_read(app::RequestContext& context);

}  // namespace mirtel::handlers
