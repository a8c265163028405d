/*
 * Issues and redeems socket tickets stored as keyed hashes in realtime_tickets; only the raw
 * ticket returned by issue can be redeemed, and redeem deletes its row whatever the outcome.
 */
#include "realtime/ticket_store.hpp"

#include "security/secrets.hpp"

namespace mirtel::realtime {
namespace {
constexpr std::string_view kPurpose = "realtime-ticket";
}

std::string TicketStore::issue(storage::Connection& db, const SocketIdentity& identity) const {
  // Only the hash is written; the raw ticket exists nowhere but in this return value.
  auto ticket = security::random_token();
  const auto now = clock_.now();
  db.prepare(
        "INSERT INTO realtime_tickets (ticket_hash, user_id, session_id, expires_at) VALUES (?1, "
        "?2, ?3, ?4)")
      .bind(1, keyring_.hash(kPurpose, ticket))
      .bind(2, identity.user_id)
      .bind(3, identity.session_id)
      .bind(4, now + kLifetime)
      .execute();
  return ticket;
}

std::optional<SocketIdentity> TicketStore::redeem(storage::Connection& db,
                                                  const std::string& ticket) const {
  auto spent = db.prepare(
      "DELETE FROM realtime_tickets WHERE ticket_hash = ?1 RETURNING user_id, session_id, "
      "expires_at");
  spent.bind(1, keyring_.hash(kPurpose, ticket));
  if (!spent.step()) return std::nullopt;
  SocketIdentity identity{spent.text(0), spent.text(1)};
  // Expiry is inclusive: issued at 1000 ms, the ticket expires at 61000 and is refused when
  // redeemed at 61000.
  const bool expired = spent.integer(2) <= clock_.now();
  while (spent.step()) {
  }
  if (expired) return std::nullopt;
  return identity;
}

int purge_expired_tickets(storage::Connection& db, Millis now) {
  return db.prepare("DELETE FROM realtime_tickets WHERE expires_at <= ?1").bind(1, now).execute();
}

}  // namespace mirtel::realtime
