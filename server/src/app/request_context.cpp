/*
 * Carries one request's state for its handler: the request, route parameters, the connection of
 * its transaction, and the signed-in user and company scope set by the dispatcher. The body is
 * parsed lazily and cached. Getters for state the route does not have throw logic_error, marking a
 * mismatch between route and handler rather than a client error. Realtime events and session
 * closures go to a database outbox on PostgreSQL and to the in-memory effects otherwise.
 */
#include "app/request_context.hpp"

#include <stdexcept>

#include "common/text_formats.hpp"
#include "http/api_error.hpp"
#include "http/url.hpp"
#include "realtime/outbox.hpp"
#include "realtime/recipients.hpp"

namespace mirtel::app {

RequestContext::RequestContext(const http::Request& request, http::PathParams params,
                               storage::Connection& db, Services& services, Millis now)
    : request_(request), params_(std::move(params)), db_(db), services_(services), now_(now) {}

const std::string& RequestContext::param(std::string_view name) const {
  const auto* value = params_.find(name);
  // A missing name means the handler and the route pattern disagree, hence logic_error instead of
  // a 4xx answer.
  if (value == nullptr) throw std::logic_error("route has no parameter " + std::string(name));
  return *value;
}

std::optional<std::string> RequestContext::query(std::string_view name) const {
  // The query string is parsed again on each call; the first pair with the name wins, so ?a=1&a=2
  // gives "1".
  for (auto& [key, value] : http::parse_query(request_.query())) {
    if (key == name) return std::move(value);
  }
  return std::nullopt;
}

std::optional<std::string> RequestContext::date_query(std::string_view name) const {
  auto value = query(name);
  // An empty value such as ?from= counts as no filter, not as an invalid date.
  if (!value || value->empty()) return std::nullopt;
  if (!is_calendar_date(*value)) {
    throw http::unprocessable("Il periodo non è valido: “" + std::string(name) +
                              "” non è una data valida (usa il formato AAAA-MM-GG).");
  }
  return value;
}

const JsonBody& RequestContext::body() {
  // Later calls, with or without labels, reuse the cached body; a parse failure throws and leaves
  // body_ empty, so a later call parses again.
  if (!body_) body_ = JsonBody::parse(request_.body);
  return *body_;
}

const JsonBody& RequestContext::body(std::span<const FieldLabel> labels) {
  if (!body_) body_ = JsonBody::parse(request_.body);
  // These labels replace any set by an earlier call on the same body.
  body_->name_fields(labels);
  return *body_;
}

std::optional<std::string> RequestContext::header(std::string_view name) const {
  const auto value = request_.headers.find(name);
  if (!value) return std::nullopt;
  return std::string(*value);
}

const SlowHashes& RequestContext::hashes() const {
  if (hashes_ == nullptr) throw std::logic_error("route without a first step asked for hashes");
  return *hashes_;
}

const auth::Authenticated& RequestContext::auth() const {
  if (!auth_) throw std::logic_error("handler of a public route asked for the signed-in user");
  return *auth_;
}

const CompanyScope& RequestContext::company() const {
  if (!company_)
    throw std::logic_error(
        "handler of a route outside /companies/{companyId} asked for the company");
  return *company_;
}

realtime::Event RequestContext::emit(realtime::Event event) {
  // Every event of the request gets the same time, the request's clock value.
  event.created_at = now_;
  auto recipients = realtime::event_recipients(db_, event);
  // On PostgreSQL several instances may serve the database: the event goes
  // through the shared outbox, and every instance (this one too) delivers it
  // to its own sockets once the transaction commits.
  if (db_.engine() == storage::Engine::kPostgres) {
    event.id = realtime::append_event(db_, event, recipients);
  } else {
    // Without the outbox the id comes from this process's hub, and the event waits in effects_
    // until commit.
    event.id = services_.hub().next_event_id();
    effects_.publish(event, std::move(recipients));
  }
  return event;
}

void RequestContext::close_sessions(const std::vector<std::string>& session_ids) {
  if (db_.engine() == storage::Engine::kPostgres) {
    realtime::append_closed_sessions(db_, now_, session_ids);
  } else {
    effects_.close_sessions(session_ids);
  }
}

}  // namespace mirtel::app
