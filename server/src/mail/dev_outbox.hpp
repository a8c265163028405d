#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "common/clock.hpp"
#include "mail/mailer.hpp"

namespace mirtel::mail {

// Development mode's mail sink: messages are kept in memory (never on disk)
// so that tests and developers can read codes and reset links.
class DevOutbox final : public Mailer {
 public:
  struct Entry {
    std::int64_t id;
    Millis created_at;
    MailMessage message;
  };

  explicit DevOutbox(const Clock& clock) : clock_(clock) {}

  void send(const MailMessage& message) override;
  // Newest first, optionally only those sent to one address.
  std::vector<Entry> list(const std::optional<std::string>& to) const;

 private:
  static constexpr std::size_t kCapacity = 500;

  const Clock& clock_;
  mutable std::mutex mutex_;
  std::int64_t next_id_ = 1;
  std::vector<Entry> entries_;
};

}  // namespace mirtel::mail
