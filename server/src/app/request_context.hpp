#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/effects.hpp"
#include "app/json_body.hpp"
#include "app/services.hpp"
#include "app/slow_hashes.hpp"
#include "auth/sessions.hpp"
#include "common/clock.hpp"
#include "http/request.hpp"
#include "http/router.hpp"
#include "realtime/event.hpp"
#include "storage/connection.hpp"

namespace mirtel::app {

// The company of a /companies/{companyId}/… request, checked by the
// dispatcher before the handler runs.
struct CompanyScope {
  std::string id;
  std::string role;  // the caller's membership role
};

// Everything a handler works with: the request, its path parameters, the
// connection inside the request's transaction, the signed-in user and the
// company scope when the route has them, and the effects to carry out after
// commit.
class RequestContext {
 public:
  RequestContext(const http::Request& request, http::PathParams params, storage::Connection& db,
                 Services& services, Millis now);

  const http::Request& request() const { return request_; }
  // A {name} segment of the route; the route's pattern guarantees it.
  const std::string& param(std::string_view name) const;
  std::optional<std::string> query(std::string_view name) const;
  // A query value that must be a calendar day (YYYY-MM-DD); absent or empty
  // gives nothing, anything else a 422 naming the parameter.
  std::optional<std::string> date_query(std::string_view name) const;
  // The request body as a JSON object (parsed on first use).
  const JsonBody& body();
  // The same, its refusals naming fields by the form's labels.
  const JsonBody& body(std::span<const FieldLabel> labels);
  std::optional<std::string> header(std::string_view name) const;

  storage::Connection& db() { return db_; }
  Services& services() { return services_; }
  Millis now() const { return now_; }

  const auth::Authenticated& auth() const;
  const auth::User& user() const { return auth().user; }
  const CompanyScope& company() const;
  void set_auth(auth::Authenticated auth) { auth_ = std::move(auth); }
  void set_company(CompanyScope company) { company_ = std::move(company); }

  // A change other users' screens must hear about. Without recipient it goes
  // to every member of event.company_id; with recipient_user_id only to that
  // user, and only while a member of the company. Answers the event as it
  // will be sent (with its id and time).
  realtime::Event emit(realtime::Event event);
  void send_mail(mail::MailMessage message) { effects_.send_mail(std::move(message)); }
  // Closes the sockets of these sessions once the request committed.
  void close_sessions(const std::vector<std::string>& session_ids);
  Effects& effects() { return effects_; }

  // The argon2 results the route's first step asked for.
  const SlowHashes& hashes() const;
  void set_hashes(const SlowHashes& hashes) { hashes_ = &hashes; }

 private:
  const http::Request& request_;
  http::PathParams params_;
  storage::Connection& db_;
  Services& services_;
  Millis now_;
  std::optional<JsonBody> body_;
  std::optional<auth::Authenticated> auth_;
  std::optional<CompanyScope> company_;
  Effects effects_;
  const SlowHashes* hashes_ = nullptr;
};

}  // namespace mirtel::app
