/*
 * Queues mail, realtime publications and session closes during a request, and apply carries them
 * out through the services.
 */
#include "app/effects.hpp"

#include "app/services.hpp"

namespace mirtel::app {

void Effects::publish(realtime::Event event, std::vector<std::string> recipient_user_ids) {
  publications_.push_back({std::move(event), std::move(recipient_user_ids)});
}

void Effects::send_mail(mail::MailMessage message) { mails_.push_back(std::move(message)); }

void Effects::close_sessions(const std::vector<std::string>& session_ids) {
  closed_sessions_.insert(closed_sessions_.end(), session_ids.begin(), session_ids.end());
}

void Effects::apply(Services& services) {
  // Mail is sent first, then events are published, then sessions are closed, all in the order they
  // were queued.
  for (const auto& mail : mails_) services.mailer().send(mail);
  for (const auto& publication : publications_)
    services.hub().publish(publication.event, publication.recipients);
  // The hub is called for session closes only when at least one was queued.
  if (!closed_sessions_.empty()) services.hub().close_sessions(closed_sessions_);
}

}  // namespace mirtel::app
