/*
 * Reads and writes time_clock_sessions rows and renders a company's sessions as the JSON the API
 * returns. The three lookups share one column list and read_session, so rows are read by position.
 * save_session inserts or updates depending on whether the session already has an id.
 * sessions_json_text counts the matching rows, loads the company's employee names once, then
 * writes every session into one preallocated string. list_open_sessions gives the closing job
 * every open session with its company.
 */
#include "timeclock/sessions.hpp"

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string_view>
#include <unordered_map>

#include "common/ids.hpp"
#include "common/instant.hpp"
#include "common/json_text.hpp"

namespace mirtel::timeclock {
namespace {

// read_session reads these columns by offset. Reordering or adding a column here needs the same
// change there.
constexpr const char* kColumns =
    "id, started_at, ended_at, break_minutes, break_started_at, last_punch_at, has_manual, "
    "auto_closed, status";

// first is the offset of the id column. list_open_sessions passes 1 because company_id comes
// before these columns.
Session read_session(const storage::Statement& row, int first = 0) {
  return {.id = row.text(first),
          .started_at = row.integer(first + 1),
          .ended_at = row.optional_integer(first + 2),
          .break_minutes = row.integer(first + 3),
          .break_started_at = row.optional_integer(first + 4),
          .last_punch_at = row.integer(first + 5),
          .has_manual = row.boolean(first + 6),
          .auto_closed = row.boolean(first + 7),
          .status = row.text(first + 8)};
}

std::optional<Session> first_session(storage::Statement& query) {
  // Only the first row is read. The callers limit their queries to one row or match a single id.
  if (!query.step()) return std::nullopt;
  return read_session(query);
}

}  // namespace

std::optional<Session> find_open_session(storage::Connection& db, const std::string& employee_id) {
  // If more than one open session existed, the most recently started one would be returned.
  auto query = db.prepare(std::string("SELECT ") + kColumns +
                          " FROM time_clock_sessions WHERE employee_id = ?1 AND status = 'open' "
                          "ORDER BY started_at DESC LIMIT 1");
  query.bind(1, employee_id);
  return first_session(query);
}

std::optional<Session> find_latest_session(storage::Connection& db,
                                           const std::string& employee_id) {
  // Sessions with the same start are ordered by created_at, so the one inserted last wins.
  auto query = db.prepare(std::string("SELECT ") + kColumns +
                          " FROM time_clock_sessions WHERE employee_id = ?1 "
                          "ORDER BY started_at DESC, created_at DESC LIMIT 1");
  query.bind(1, employee_id);
  return first_session(query);
}

std::optional<Session> find_session(storage::Connection& db, const std::string& company_id,
                                    const std::string& session_id) {
  // Matching on company_id too means an id alone never finds another company's session.
  auto query = db.prepare(std::string("SELECT ") + kColumns +
                          " FROM time_clock_sessions WHERE id = ?1 AND company_id = ?2");
  query.bind(1, session_id).bind(2, company_id);
  return first_session(query);
}

void save_session(storage::Connection& db, const SessionOwner& owner, Session& session,
                  Millis now) {
  // The new id is written back into the caller's Session, so the caller holds the stored id
  // afterwards. record_punch relies on this for its punch row.
  const bool is_new = session.id.empty();
  if (is_new) session.id = new_id();
  // The insert reuses ?10 for created_at, so a new row starts with created_at equal to updated_at
  // equal to now. The update never touches company, employee or store, so owner matters only for a
  // new session.
  auto statement =
      is_new ? db.prepare(
                   "INSERT INTO time_clock_sessions (id, started_at, ended_at, break_minutes, "
                   "break_started_at, last_punch_at, has_manual, auto_closed, status, updated_at, "
                   "company_id, employee_id, store_id, created_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, "
                   "?7, ?8, ?9, ?10, ?11, ?12, ?13, ?10)")
             : db.prepare(
                   "UPDATE time_clock_sessions SET started_at = ?2, ended_at = ?3, "
                   "break_minutes = ?4, break_started_at = ?5, last_punch_at = ?6, "
                   "has_manual = ?7, auto_closed = ?8, status = ?9, updated_at = ?10 "
                   "WHERE id = ?1");
  statement.bind(1, session.id)
      .bind(2, session.started_at)
      .bind(3, session.ended_at)
      .bind(4, session.break_minutes)
      .bind(5, session.break_started_at)
      .bind(6, session.last_punch_at)
      .bind(7, session.has_manual)
      .bind(8, session.auto_closed)
      .bind(9, session.status)
      .bind(10, now);
  if (is_new) {
    // Parameters 11 to 13 are bound only for the insert, because the UPDATE text has no such
    // parameters.
    statement.bind(11, owner.company_id).bind(12, owner.employee_id).bind(13, owner.store_id);
  }
  statement.execute();
}

void approve_session(storage::Connection& db, const std::string& session_id,
                     const std::string& user_id, Millis now) {
  // approved_at and updated_at both take ?3, so both get the same now.
  db.prepare(
        "UPDATE time_clock_sessions SET status = 'approved', approved_by = ?2, approved_at = ?3, "
        "updated_at = ?3 WHERE id = ?1")
      .bind(1, session_id)
      .bind(2, user_id)
      .bind(3, now)
      .execute();
}

namespace {

using json_text::append_integer;
using json_text::append_optional_instant;
using json_text::append_text;
using json_text::is_plain_text;

// Appends "first last" as one JSON string (built whole only when it needs escaping).
void append_json_name(std::string& out, std::string_view first, std::string_view last) {
  // When neither part needs escaping, the name is written straight into out without a temporary;
  // "Anna" and "Rossi" become "Anna Rossi". Otherwise the joined name is escaped as a whole.
  if (is_plain_text(first) && is_plain_text(last)) {
    out += '"';
    out += first;
    out += ' ';
    out += last;
    out += '"';
  } else {
    std::string name;
    name.reserve(first.size() + 1 + last.size());
    name += first;
    name += ' ';
    name += last;
    append_text(out, name);
  }
}

struct EmployeeName {
  std::string first_name;
  std::string last_name;
  std::string code;
};

// Lets a map keyed by text be searched with a view of the row's text.
struct TextHash {
  using is_transparent = void;
  // With is_transparent and std::equal_to<>, find accepts the row's string_view directly, so no
  // std::string is built per session.
  std::size_t operator()(std::string_view text) const {
    return std::hash<std::string_view>{}(text);
  }
};

// Room for one session of the answer: about 290 bytes with usual names.
constexpr std::size_t kSessionBytes = 320;

}  // namespace

std::string sessions_json_text(storage::Connection& db, const std::string& company_id,
                               std::optional<Millis> from, std::optional<Millis> to) {
  // Missing bounds become the int64 extremes, so one query covers open-ended ranges. The upper
  // bound stays exclusive.
  const auto first_instant = from.value_or(INT64_MIN);
  const auto end_instant = to.value_or(INT64_MAX);
  // Counted first (from the index alone) so that the answer is allocated once
  // instead of being copied as it grows.
  auto count = db.prepare(
      "SELECT count(*) FROM time_clock_sessions "
      "WHERE company_id = ?1 AND started_at >= ?2 AND started_at < ?3");
  count.bind(1, company_id).bind(2, first_instant).bind(3, end_instant);
  // With no count row, only the two brackets are reserved.
  const auto expected = count.step() ? static_cast<std::size_t>(count.integer(0)) : 0;

  // The names come from the employees read once (a company has far fewer
  // employees than sessions), not from a lookup per session.
  std::unordered_map<std::string, EmployeeName, TextHash, std::equal_to<>> names;
  auto employees = db.prepare(
      "SELECT id, first_name, last_name, employee_code FROM employees WHERE company_id = ?1");
  employees.bind(1, company_id);
  while (employees.step()) {
    // Keyed by employee id; each entry holds first name, last name and employee_code.
    names.emplace(employees.text(0),
                  EmployeeName{employees.text(1), employees.text(2), employees.text(3)});
  }

  auto query = db.prepare(
      "SELECT id, started_at, ended_at, break_minutes, status, employee_id "
      "FROM time_clock_sessions "
      "WHERE company_id = ?1 AND started_at >= ?2 AND started_at < ?3 "
      "ORDER BY started_at DESC, id DESC");
  query.bind(1, company_id).bind(2, first_instant).bind(3, end_instant);
  std::string out;
  // For example, 1000 sessions reserve 320000 + 2 bytes, the 2 being the brackets. A row added
  // between the count and this query only causes a reallocation, not an error.
  out.reserve(expected * kSessionBytes + 2);
  out += '[';
  bool first = true;
  while (query.step()) {
    // The view points into the current row, so it is used or copied before the next step.
    const auto employee_id = query.text_view(5);
    auto employee = names.find(employee_id);
    if (employee == names.end()) {
      // A session filed under an employee of another company (never written by the
      // punch rules) keeps its place with that employee's name; none without one.
      auto other =
          db.prepare("SELECT first_name, last_name, employee_code FROM employees WHERE id = ?1");
      other.bind(1, employee_id);
      // A session whose employee row does not exist at all is left out of the answer.
      if (!other.step()) continue;
      // Caching the name means later sessions of the same employee need no further query.
      employee = names
                     .emplace(std::string(employee_id),
                              EmployeeName{other.text(0), other.text(1), other.text(2)})
                     .first;
    }
    // Only the three fields that worked_minutes reads are filled; the rest keep their defaults.
    Session times;
    times.started_at = query.integer(1);
    times.ended_at = query.optional_integer(2);
    times.break_minutes = query.integer(3);
    const auto worked = worked_minutes(times);
    // The first flag decides whether a comma comes before the object.
    out += first ? "{\"id\":" : ",{\"id\":";
    first = false;
    append_text(out, query.text_view(0));
    out += ",\"employeeId\":";
    append_text(out, employee_id);
    out += ",\"employeeName\":";
    append_json_name(out, employee->second.first_name, employee->second.last_name);
    out += ",\"employeeCode\":";
    append_text(out, employee->second.code);
    out += ",\"startedAt\":";
    json_text::append_instant(out, times.started_at);
    out += ",\"endedAt\":";
    append_optional_instant(out, times.ended_at);
    out += ",\"breakMinutes\":";
    append_integer(out, times.break_minutes);
    out += ",\"workedMinutes\":";
    if (worked) {
      append_integer(out, *worked);
    } else {
      // worked is nullopt while ended_at is null, so a running session shows workedMinutes as
      // null.
      out += "null";
    }
    out += ",\"status\":";
    append_text(out, query.text_view(4));
    out += '}';
  }
  out += ']';
  return out;
}

nlohmann::json sessions_json(storage::Connection& db, const std::string& company_id,
                             std::optional<Millis> from, std::optional<Millis> to) {
  // Parsing the text keeps one renderer for both forms, at the cost of a full parse.
  return nlohmann::json::parse(sessions_json_text(db, company_id, from, to));
}

std::vector<OpenSession> list_open_sessions(storage::Connection& db) {
  // Covers every company. company_id is column 0, which is why read_session starts at offset 1.
  auto query = db.prepare(std::string("SELECT company_id, ") + kColumns +
                          " FROM time_clock_sessions WHERE status = 'open'");
  std::vector<OpenSession> sessions;
  while (query.step()) sessions.push_back({query.text(0), read_session(query, 1)});
  return sessions;
}

}  // namespace mirtel::timeclock
