#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "common/clock.hpp"
#include "security/token_keyring.hpp"

namespace mirtel::realtime {

struct SocketIdentity {
  std::string user_id;
  std::string session_id;
};

// Single-use tickets that open the realtime socket: short-lived, bound to
// the user and session that asked for them. Kept in memory as keyed hashes.
class TicketStore {
 public:
  static constexpr Millis kLifetime = 60 * kSecond;

  TicketStore(const Clock& clock, const security::TokenKeyring& keyring)
      : clock_(clock), keyring_(keyring) {}

  std::string issue(const SocketIdentity& identity);
  // The identity of a valid, unused ticket; the ticket is spent either way.
  std::optional<SocketIdentity> redeem(const std::string& ticket);

 private:
  struct Entry {
    SocketIdentity identity;
    Millis expires_at;
  };
  void drop_expired(Millis now);

  const Clock& clock_;
  const security::TokenKeyring& keyring_;
  std::mutex mutex_;
  std::unordered_map<std::string, Entry> tickets_;
};

}  // namespace mirtel::realtime
