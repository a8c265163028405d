#pragma once

#include <array>
#include <memory>

#include "app/dev_faults.hpp"
#include "common/clock.hpp"
#include "mail/dev_outbox.hpp"
#include "mail/mailer.hpp"
#include "realtime/hub.hpp"
#include "realtime/ticket_store.hpp"
#include "security/password_hasher.hpp"
#include "security/token_keyring.hpp"

namespace mirtel::app {

// The long-lived parts every request may use. One instance, owned by main.
class Services {
 public:
  Services(bool dev_mode,
           const std::array<unsigned char, security::TokenKeyring::kKeySize>& token_key,
           std::chrono::milliseconds pulse_interval = realtime::kPulseInterval);

  bool dev_mode() const { return dev_mode_; }
  Clock& clock() { return clock_; }
  const security::TokenKeyring& keyring() const { return keyring_; }
  const security::PasswordHasher& passwords() const { return passwords_; }
  realtime::Hub& hub() { return hub_; }
  realtime::TicketStore& tickets() { return tickets_; }
  mail::Mailer& mailer() { return *mailer_; }
  // The development outbox, or nullptr outside development mode.
  const mail::DevOutbox* dev_outbox() const { return dev_outbox_; }
  // The answers to lose on purpose, or nullptr outside development mode.
  DevFaults* dev_faults() { return dev_faults_.get(); }

 private:
  bool dev_mode_;
  Clock clock_;
  security::TokenKeyring keyring_;
  security::PasswordHasher passwords_;
  realtime::Hub hub_;
  realtime::TicketStore tickets_;
  std::unique_ptr<mail::Mailer> mailer_;
  const mail::DevOutbox* dev_outbox_ = nullptr;
  std::unique_ptr<DevFaults> dev_faults_;
};

}  // namespace mirtel::app
