#pragma once

#include "mail/mailer.hpp"

namespace mirtel::mail {

// Outside development there is no mail relay: messages are only logged, with
// the address masked and without their text, code or link.
class LogMailer final : public Mailer {
 public:
  void send(const MailMessage& message) override;
};

}  // namespace mirtel::mail
