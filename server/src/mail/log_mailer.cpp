/*
 * Writes one log line per message, with the masked recipient and subject, never the text, code or
 * link.
 */
#include "mail/log_mailer.hpp"

#include <spdlog/spdlog.h>

namespace mirtel::mail {

void LogMailer::send(const MailMessage& message) {
  spdlog::info("mail to {}: \"{}\" (not delivered: no mail relay configured)",
               mask_email(message.to), message.subject);
}

}  // namespace mirtel::mail
