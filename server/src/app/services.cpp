/*
 * Wires the process-wide services; development mode swaps in an in-memory mail outbox and fault
 * injection, otherwise mail goes to the logging mailer.
 */
#include "app/services.hpp"

#include "mail/log_mailer.hpp"

namespace mirtel::app {

// tickets_ is declared after clock_ and keyring_, so both are already built when it receives them.
Services::Services(bool dev_mode,
                   const std::array<unsigned char, security::TokenKeyring::kKeySize>& token_key,
                   std::chrono::milliseconds pulse_interval)
    : dev_mode_(dev_mode), keyring_(token_key), hub_(pulse_interval), tickets_(clock_, keyring_) {
  if (dev_mode_) {
    auto outbox = std::make_unique<mail::DevOutbox>(clock_);
    dev_outbox_ = outbox.get();
    mailer_ = std::move(outbox);
    dev_faults_ = std::make_unique<DevFaults>();
  } else {
    mailer_ = std::make_unique<mail::LogMailer>();
  }
}

}  // namespace mirtel::app
