#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "common/clock.hpp"
#include "storage/connection.hpp"
#include "timeclock/punch_rules.hpp"

namespace mirtel::timeclock {

// Where a session is kept: whose it is, and at which location it began.
struct SessionOwner {
  std::string company_id;
  std::string employee_id;
  std::optional<std::string> store_id;
};

std::optional<Session> find_open_session(storage::Connection& db, const std::string& employee_id);
// The employee's session that began last.
std::optional<Session> find_latest_session(storage::Connection& db, const std::string& employee_id);
// A session of the company by id.
std::optional<Session> find_session(storage::Connection& db, const std::string& company_id,
                                    const std::string& session_id);

// Stores the session: a new one (empty id, which it then gets) or an update.
void save_session(storage::Connection& db, const SessionOwner& owner, Session& session, Millis now);
void approve_session(storage::Connection& db, const std::string& session_id,
                     const std::string& user_id, Millis now);

// The company's sessions whose start falls in [from, to), newest first, as the
// API shows them (with the employee's name and code): the JSON text, written
// directly (a year of a large company is tens of thousands of sessions).
std::string sessions_json_text(storage::Connection& db, const std::string& company_id,
                               std::optional<Millis> from, std::optional<Millis> to);
// The same as a JSON value.
nlohmann::json sessions_json(storage::Connection& db, const std::string& company_id,
                             std::optional<Millis> from, std::optional<Millis> to);

// An open session with the company it belongs to, for the closing job.
struct OpenSession {
  std::string company_id;
  Session session;
};
std::vector<OpenSession> list_open_sessions(storage::Connection& db);

}  // namespace mirtel::timeclock
