#pragma once

#include <string>
#include <vector>

#include "mail/mailer.hpp"
#include "realtime/event.hpp"

namespace mirtel::app {

class Services;

// What a request does outside the database (realtime events, mail, closing
// sockets). Collected while it runs and carried out only once its
// transaction committed, so that a refused request leaves no trace.
class Effects {
 public:
  void publish(realtime::Event event, std::vector<std::string> recipient_user_ids);
  void send_mail(mail::MailMessage message);
  void close_sessions(const std::vector<std::string>& session_ids);

  void apply(Services& services);

 private:
  struct Publication {
    realtime::Event event;
    std::vector<std::string> recipients;
  };
  std::vector<Publication> publications_;
  std::vector<mail::MailMessage> mails_;
  std::vector<std::string> closed_sessions_;
};

}  // namespace mirtel::app
