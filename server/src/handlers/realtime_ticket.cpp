/*
 * Issues a realtime ticket bound to the caller's user id and current session id, and answers it as
 * {"ticket": …}.
 */
#include "handlers/realtime_ticket.hpp"

#include <nlohmann/json.hpp>

namespace mirtel::handlers {

http::Response issue_realtime_ticket(app::RequestContext& context) {
  const auto ticket = context.services().tickets().issue(
      context.db(), {context.user().id, context.auth().session.id});
  return http::json_response(200, {{"ticket", ticket}});
}

}  // namespace mirtel::handlers
