/*
 * Keeps the last 500 sent messages in memory under one mutex. send drops the oldest when full
 * while ids keep counting up, and list copies out the matching entries newest first.
 */
#include "mail/dev_outbox.hpp"

#include <ranges>

#include "http/headers.hpp"

namespace mirtel::mail {

void DevOutbox::send(const MailMessage& message) {
  std::lock_guard lock(mutex_);
  if (entries_.size() >= kCapacity) entries_.erase(entries_.begin());
  entries_.push_back({next_id_++, clock_.now(), message});
}

std::vector<DevOutbox::Entry> DevOutbox::list(const std::optional<std::string>& to) const {
  std::lock_guard lock(mutex_);
  std::vector<Entry> result;
  for (const auto& entry : std::views::reverse(entries_)) {
    if (!to || http::iequals(entry.message.to, *to)) result.push_back(entry);
  }
  return result;
}

}  // namespace mirtel::mail
