#include "realtime/ticket_store.hpp"

#include "security/secrets.hpp"

namespace mirtel::realtime {
namespace {
constexpr std::string_view kPurpose = "realtime-ticket";
}

std::string TicketStore::issue(const SocketIdentity& identity) {
  auto ticket = security::random_token();
  const auto now = clock_.now();
  std::lock_guard lock(mutex_);
  drop_expired(now);
  tickets_[keyring_.hash(kPurpose, ticket)] = Entry{identity, now + kLifetime};
  return ticket;
}

std::optional<SocketIdentity> TicketStore::redeem(const std::string& ticket) {
  const auto key = keyring_.hash(kPurpose, ticket);
  const auto now = clock_.now();
  std::lock_guard lock(mutex_);
  const auto found = tickets_.find(key);
  if (found == tickets_.end()) return std::nullopt;
  auto entry = std::move(found->second);
  tickets_.erase(found);
  if (entry.expires_at <= now) return std::nullopt;
  return entry.identity;
}

void TicketStore::drop_expired(Millis now) {
  std::erase_if(tickets_, [now](const auto& item) { return item.second.expires_at <= now; });
}

}  // namespace mirtel::realtime
