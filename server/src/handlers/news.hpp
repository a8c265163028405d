#pragma once

#include "app/request_context.hpp"
#include "app/route_table.hpp"
#include "http/response.hpp"

namespace mirtel::handlers {

// GET and POST /companies/{companyId}/news
http::Response list_news(app::RequestContext& context);
http::Response create_news(app::RequestContext& context);
// GET and DELETE /companies/{companyId}/news/{newsId}
http::Response get_news(app::RequestContext& context);
http::Response delete_news(app::RequestContext& context);
// POST …/news/{newsId}/publish
http::Response publish_news(app::RequestContext& context);
// GET and POST (multipart, field "image") …/news/{newsId}/image
http::Response get_news_image(app::RequestContext& context);
http::Response upload_news_image(app::RequestContext& context);

// The limit of the image upload's body: the image and the form around it.
app::BodyLimit news_image_body_limit();

// POST /dev/staff-app/news/{newsId}/read {employeeId}: the staff app of an
// employee opened the item (counted once per employee).
http::Response dev_read_news(app::RequestContext& context);

// The server's work on news that falls due at `now` (scheduled publication,
// expiry), with its events sent through the request.
void run_due_news_jobs(app::RequestContext& context, Millis now);

}  // namespace mirtel::handlers
