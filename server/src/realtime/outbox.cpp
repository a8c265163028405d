/*
 * Writes realtime events and session-close orders as rows of the realtime_outbox table and reads
 * them back in id order for the listeners. Each write first takes a transaction-scoped advisory
 * lock and queues a NOTIFY on the mirtel_realtime channel, so rows become visible, and listeners
 * are woken, only at commit. Recipient and session lists are stored as JSON array text and parsed
 * back by string_list.
 */
#include "realtime/outbox.hpp"

#include <nlohmann/json.hpp>

namespace mirtel::realtime {
namespace {

// The lock is taken before the first row a transaction writes and held
// until it ends, so that transactions write the outbox one after another and
// a row's id is never smaller than one already visible. The signal reaches
// the listening instances when the transaction commits (once however many
// rows it wrote).
void lock_outbox_and_signal(storage::Connection& db) {
  // A fixed key pair for the outbox's advisory lock; every writer of realtime_outbox has to take
  // this same one for the ordering to hold.
  db.prepare("SELECT pg_advisory_xact_lock(1297569601, 2)").step();
  db.prepare("SELECT pg_notify('mirtel_realtime', '')").step();
}

std::vector<std::string> string_list(const std::string& json) {
  std::vector<std::string> values;
  // Each element must be a JSON string; get<std::string> throws otherwise, as parse does on
  // malformed text.
  for (const auto& value : nlohmann::json::parse(json)) values.push_back(value.get<std::string>());
  return values;
}

}  // namespace

std::int64_t append_event(storage::Connection& db, const Event& event,
                          const std::vector<std::string>& recipient_user_ids) {
  lock_outbox_and_signal(db);
  auto insert = db.prepare(
      "INSERT INTO realtime_outbox (kind, company_id, store_id, employee_id, recipient_user_id, "
      "entity_id, recipients, created_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8) RETURNING id");
  // The recipients are stored as JSON array text, e.g. ["u1","u2"], which read_outbox parses back.
  insert.bind(1, event.kind)
      .bind(2, event.company_id)
      .bind(3, event.store_id)
      .bind(4, event.employee_id)
      .bind(5, event.recipient_user_id)
      .bind(6, event.entity_id)
      .bind(7, nlohmann::json(recipient_user_ids).dump())
      .bind(8, event.created_at);
  insert.step();
  return insert.integer(0);
}

void append_closed_sessions(storage::Connection& db, Millis now,
                            const std::vector<std::string>& session_ids) {
  // An empty list writes no row and sends no signal.
  if (session_ids.empty()) return;
  lock_outbox_and_signal(db);
  // The close order fills the event columns with placeholders: an empty company and '[]'
  // recipients so read_outbox can parse every row alike; closed_sessions is what marks it.
  db.prepare(
        "INSERT INTO realtime_outbox (kind, company_id, recipients, closed_sessions, created_at) "
        "VALUES ('sessions.closed', '', '[]', ?1, ?2)")
      .bind(1, nlohmann::json(session_ids).dump())
      .bind(2, now)
      .execute();
}

std::vector<OutboxEntry> read_outbox(storage::Connection& db, std::int64_t after_id, int limit) {
  auto query = db.prepare(
      "SELECT id, kind, company_id, store_id, employee_id, recipient_user_id, entity_id, "
      "recipients, closed_sessions, created_at FROM realtime_outbox WHERE id > ?1 ORDER BY id "
      "LIMIT ?2");
  query.bind(1, after_id).bind(2, limit);
  std::vector<OutboxEntry> entries;
  while (query.step()) {
    OutboxEntry entry;
    entry.event = Event{.id = query.integer(0),
                        .kind = query.text(1),
                        .company_id = query.text(2),
                        .store_id = query.optional_text(3),
                        .employee_id = query.optional_text(4),
                        .recipient_user_id = query.optional_text(5),
                        .entity_id = query.optional_text(6),
                        .created_at = query.integer(9)};
    entry.recipients = string_list(query.text(7));
    // closed_sessions is NULL on event rows, leaving the vector empty, which the listener reads as
    // an event to publish.
    if (const auto closed = query.optional_text(8)) entry.closed_sessions = string_list(*closed);
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::int64_t newest_outbox_id(storage::Connection& db) {
  // COALESCE turns the NULL of an empty table into 0.
  auto query = db.prepare("SELECT COALESCE(MAX(id), 0) FROM realtime_outbox");
  query.step();
  return query.integer(0);
}

int purge_outbox(storage::Connection& db, Millis before) {
  return db.prepare("DELETE FROM realtime_outbox WHERE created_at < ?1").bind(1, before).execute();
}

}  // namespace mirtel::realtime
