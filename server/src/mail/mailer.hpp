#pragma once

#include <optional>
#include <string>

namespace mirtel::mail {

struct MailMessage {
  std::string to;
  std::string subject;
  std::string text;
  // The secret the message carries, kept apart so that only the development
  // outbox ever exposes it.
  std::optional<std::string> code;
  std::optional<std::string> link;
};

// Where the server's e-mail goes. Sent only after the request's transaction
// committed.
class Mailer {
 public:
  virtual ~Mailer() = default;
  virtual void send(const MailMessage& message) = 0;
};

// "m•••@example.com": enough to recognise one's own address.
std::string mask_email(const std::string& email);

}  // namespace mirtel::mail
