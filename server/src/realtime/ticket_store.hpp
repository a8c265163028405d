#pragma once

#include <optional>
#include <string>

#include "common/clock.hpp"
#include "security/token_keyring.hpp"
#include "storage/connection.hpp"

namespace mirtel::realtime {

struct SocketIdentity {
  std::string user_id;
  std::string session_id;
};

// Single-use tickets that open the realtime socket: short-lived, bound to
// the user and session that asked for them. Kept in the database as keyed
// hashes, so that the socket may open on another server instance than the
// one that issued the ticket.
class TicketStore {
 public:
  static constexpr Millis kLifetime = 60 * kSecond;

  TicketStore(const Clock& clock, const security::TokenKeyring& keyring)
      : clock_(clock), keyring_(keyring) {}

  // Inside a write transaction.
  std::string issue(storage::Connection& db, const SocketIdentity& identity) const;
  // The identity of a valid, unused ticket; the ticket is spent either way
  // (inside a write transaction).
  std::optional<SocketIdentity> redeem(storage::Connection& db, const std::string& ticket) const;

 private:
  const Clock& clock_;
  const security::TokenKeyring& keyring_;
};

// Deletes the tickets that expired unused (a background job: issuing a
// ticket only inserts, so that tickets asked for at once never collide).
int purge_expired_tickets(storage::Connection& db, Millis now);

}  // namespace mirtel::realtime
