/*
 * Resolves an event's recipient user ids: all company members for a company event, or the personal
 * recipient alone while still a member, else none.
 */
#include "realtime/recipients.hpp"

#include "auth/memberships.hpp"

namespace mirtel::realtime {

std::vector<std::string> event_recipients(storage::Connection& db, const Event& event) {
  if (!event.recipient_user_id) return auth::company_member_ids(db, event.company_id);
  if (!auth::membership_role(db, *event.recipient_user_id, event.company_id)) return {};
  return {*event.recipient_user_id};
}

}  // namespace mirtel::realtime
