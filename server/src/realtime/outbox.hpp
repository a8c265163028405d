#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "realtime/event.hpp"
#include "storage/connection.hpp"

namespace mirtel::realtime {

// The shared outbox through which several server instances on one
// PostgreSQL database hand each other their realtime events. Both calls
// belong inside the writing request's transaction: the rows appear, and
// the instances are signalled, only when it commits.

// Writes the event for its recipients; answers its id (the event ids of
// every instance follow this one sequence).
std::int64_t append_event(storage::Connection& db, const Event& event,
                          const std::vector<std::string>& recipient_user_ids);
// Writes an order to close the sockets of these sessions on every instance.
void append_closed_sessions(storage::Connection& db, Millis now,
                            const std::vector<std::string>& session_ids);

// One row read back by an instance.
struct OutboxEntry {
  Event event;  // its id is the row's
  std::vector<std::string> recipients;
  std::vector<std::string> closed_sessions;  // set for an order to close sockets
};

// The rows after `after_id`, in order, at most `limit`.
std::vector<OutboxEntry> read_outbox(storage::Connection& db, std::int64_t after_id, int limit);
// The id of the newest row, 0 when there is none.
std::int64_t newest_outbox_id(storage::Connection& db);
// Deletes the rows written before `before`; answers how many.
int purge_outbox(storage::Connection& db, Millis before);

// The NOTIFY channel.
inline constexpr const char* kOutboxChannel = "mirtel_realtime";

}  // namespace mirtel::realtime
