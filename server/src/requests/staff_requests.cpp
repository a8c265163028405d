/*
 * Reads and writes staff requests and their chat messages, and renders them as JSON. Every read of
 * a request uses kSelect, which joins the employee for name and code, and read_request, which
 * follows its column order; the list comes either as StaffRequest values through list_requests or
 * as ready JSON text through requests_json_text, both built on prepare_list's one statement.
 * Writes set status, review and counters in place, and add_message ties each message's place in
 * the chat to the request's message_count.
 */
#include "requests/staff_requests.hpp"

#include <array>
#include <nlohmann/json.hpp>
#include <utility>

#include "common/ids.hpp"
#include "common/instant.hpp"
#include "common/json_text.hpp"
#include "common/json_values.hpp"

namespace mirtel::requests {
namespace {

// Pairs a request type with the display label request_type_label returns for it.
struct TypeLabel {
  std::string_view type;
  std::string_view label;
};
// The five known request types; is_request_type and request_type_label scan this table in order.
constexpr std::array kTypes{
    TypeLabel{"illness", "Malattia"}, TypeLabel{"vacation", "Ferie"},
    TypeLabel{"advance", "Acconto"},  TypeLabel{"overtime", "Ore extra"},
    TypeLabel{"other", "Altro"},
};
// The four statuses is_request_status accepts.
constexpr std::array<std::string_view, 4> kStatuses{"pending", "approved", "rejected", "cancelled"};

// Columns 3 and 4 are the employee's first and last name; the inner join drops any request whose
// employee row is missing. The trailing space lets a WHERE clause follow.
constexpr const char* kSelect =
    "SELECT r.id, r.company_id, r.employee_id, e.first_name, e.last_name, e.employee_code, "
    "r.request_type, r.status, r.reason, r.start_date, r.end_date, r.amount_cents, "
    "r.overtime_minutes, r.message_count, r.review_note, r.reviewed_by_name, r.reviewed_at, "
    "r.created_at FROM staff_requests r JOIN employees e ON e.id = r.employee_id ";

StaffRequest read_request(const storage::Statement& row) {
  auto name = row.text(3);
  const auto last = row.text(4);
  // The space is added only when both parts are present: "Ana" and "" give "Ana", not "Ana ".
  if (!name.empty() && !last.empty()) name += ' ';
  name += last;
  return {.id = row.text(0),
          .company_id = row.text(1),
          .employee_id = row.text(2),
          .employee_name = std::move(name),
          .employee_code = row.text(5),
          .request_type = row.text(6),
          .status = row.text(7),
          .reason = row.text(8),
          .start_date = row.optional_text(9),
          .end_date = row.optional_text(10),
          .amount_cents = row.optional_integer(11),
          .overtime_minutes = row.optional_integer(12),
          .message_count = row.integer(13),
          .review_note = row.optional_text(14),
          .reviewed_by_name = row.optional_text(15),
          .reviewed_at = row.optional_integer(16),
          .created_at = row.integer(17)};
}

nlohmann::json integer_or_null(const std::optional<std::int64_t>& value) {
  // Keeps absent amounts and minutes as JSON null rather than 0.
  return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

}  // namespace

bool is_request_type(std::string_view type) {
  for (const auto& known : kTypes) {
    if (known.type == type) return true;
  }
  return false;
}

bool is_request_status(std::string_view status) {
  for (const auto known : kStatuses) {
    if (known == status) return true;
  }
  return false;
}

std::string_view request_type_label(std::string_view type) {
  for (const auto& known : kTypes) {
    if (known.type == type) return known.label;
  }
  // An unknown type is its own label, so a caller always gets some text.
  return type;
}

namespace {

// The list's statement: the company's requests created in [from, to), optionally
// of one status, newest first and by id on ties.
storage::Statement prepare_list(storage::Connection& db, const std::string& company_id,
                                const std::optional<std::string>& status,
                                std::optional<Millis> from, std::optional<Millis> to) {
  // A null bound to ?2, ?3 or ?4 turns that filter off through its IS NULL arm; the date bounds
  // are half-open, so a request created exactly at `to` is left out.
  auto query = db.prepare(std::string(kSelect) +
                          "WHERE r.company_id = ?1 AND (r.status = ?2 OR ?2 IS NULL) "
                          "AND (r.created_at >= CAST(?3 AS BIGINT) OR ?3 IS NULL) "
                          "AND (r.created_at < CAST(?4 AS BIGINT) OR ?4 IS NULL) "
                          "ORDER BY r.created_at DESC, r.id");
  query.bind(1, company_id).bind(2, status).bind(3, from).bind(4, to);
  return query;
}

// "First Last" as read_request joins it, as one JSON string.
void append_employee_name(std::string& out, std::string_view first, std::string_view last) {
  using json_text::NonAscii;
  // Follows read_request's joining so the JSON text and the StaffRequest list agree on the name.
  const bool space = !first.empty() && !last.empty();
  // When both parts are plain text they are copied straight between quotes without building a
  // joined string; otherwise the joined name goes through the escaping writer.
  if (json_text::is_plain_text(first) && json_text::is_plain_text(last)) {
    out += '"';
    out += first;
    if (space) out += ' ';
    out += last;
    out += '"';
    return;
  }
  std::string name(first);
  if (space) name += ' ';
  name += last;
  json_text::append_text(out, name, NonAscii::kEscaped);
}

// Room for one request of the list: about 380 bytes with usual texts.
constexpr std::size_t kRequestBytes = 420;

}  // namespace

std::vector<StaffRequest> list_requests(storage::Connection& db, const std::string& company_id,
                                        const std::optional<std::string>& status,
                                        std::optional<Millis> from, std::optional<Millis> to) {
  // Runs the same statement as requests_json_text, so both see the same filters and order.
  auto query = prepare_list(db, company_id, status, from, to);
  std::vector<StaffRequest> requests;
  while (query.step()) requests.push_back(read_request(query));
  return requests;
}

std::string requests_json_text(storage::Connection& db, const std::string& company_id,
                               const std::optional<std::string>& status, std::optional<Millis> from,
                               std::optional<Millis> to) {
  using json_text::NonAscii;
  // Every text goes through the escaping writer with non-ASCII characters escaped.
  const auto text = [](std::string& out, std::string_view value) {
    json_text::append_text(out, value, NonAscii::kEscaped);
  };
  const auto optional_text = [](std::string& out, const std::optional<std::string>& value) {
    json_text::append_optional_text(out, value, NonAscii::kEscaped);
  };
  auto query = prepare_list(db, company_id, status, from, to);
  std::string out;
  // Reserving 64 requests' worth, 26880 bytes, avoids most regrowth for a usual page; a longer
  // list still grows as needed.
  out.reserve(64 * kRequestBytes);
  out += '[';
  bool first = true;
  // The members in the order the JSON library writes an object's: by name.
  while (query.step()) {
    // The comma precedes every object but the first; with no rows the result is just [].
    out += first ? "{\"amountCents\":" : ",{\"amountCents\":";
    first = false;
    // Each value is read by its kSelect column number, not in column order, so any change to
    // kSelect must be matched here.
    json_text::append_optional_integer(out, query.optional_integer(11));
    out += ",\"createdAt\":";
    json_text::append_instant(out, query.integer(17));
    out += ",\"employeeCode\":";
    text(out, query.text_view(5));
    out += ",\"employeeName\":";
    append_employee_name(out, query.text_view(3), query.text_view(4));
    out += ",\"endDate\":";
    optional_text(out, query.optional_text(10));
    out += ",\"id\":";
    text(out, query.text_view(0));
    out += ",\"messageCount\":";
    json_text::append_integer(out, query.integer(13));
    out += ",\"overtimeMinutes\":";
    json_text::append_optional_integer(out, query.optional_integer(12));
    out += ",\"reason\":";
    text(out, query.text_view(8));
    out += ",\"requestType\":";
    text(out, query.text_view(6));
    out += ",\"reviewNote\":";
    optional_text(out, query.optional_text(14));
    out += ",\"reviewedAt\":";
    json_text::append_optional_instant(out, query.optional_integer(16));
    out += ",\"reviewedByName\":";
    optional_text(out, query.optional_text(15));
    out += ",\"startDate\":";
    optional_text(out, query.optional_text(9));
    out += ",\"status\":";
    text(out, query.text_view(7));
    // That closes the fifteenth member; the set matches the members of request_json.
    out += '}';
  }
  out += ']';
  return out;
}

std::optional<StaffRequest> find_request(storage::Connection& db, const std::string& company_id,
                                         const std::string& request_id) {
  // Scoped to the company: a request of another company is reported as missing.
  auto query = db.prepare(std::string(kSelect) + "WHERE r.id = ?1 AND r.company_id = ?2");
  query.bind(1, request_id).bind(2, company_id);
  if (!query.step()) return std::nullopt;
  return read_request(query);
}

std::optional<StaffRequest> find_request_by_id(storage::Connection& db,
                                               const std::string& request_id) {
  // Looks up by id alone, whatever the company; the caller has to check it.
  auto query = db.prepare(std::string(kSelect) + "WHERE r.id = ?1");
  query.bind(1, request_id);
  if (!query.step()) return std::nullopt;
  return read_request(query);
}

std::vector<StaffRequestMessage> list_messages(storage::Connection& db,
                                               const std::string& request_id) {
  // Messages come back in chat order, by the position add_message gave them.
  auto query = db.prepare(
      "SELECT id, sender_role, sender_name, body, created_at FROM staff_request_messages "
      "WHERE request_id = ?1 ORDER BY position");
  query.bind(1, request_id);
  std::vector<StaffRequestMessage> messages;
  while (query.step()) {
    messages.push_back({.id = query.text(0),
                        .sender_role = query.text(1),
                        .sender_name = query.optional_text(2),
                        .body = query.text(3),
                        .created_at = query.integer(4)});
  }
  return messages;
}

void insert_request(storage::Connection& db, StaffRequest& request, Millis now) {
  request.id = new_id();
  // A new request always starts pending with no messages; the id, status and time are written back
  // to the caller's struct.
  request.status = "pending";
  request.message_count = 0;
  request.created_at = now;
  // ?11 fills both created_at and updated_at, so a new request counts as last changed when made.
  db.prepare(
        "INSERT INTO staff_requests (id, company_id, employee_id, request_type, status, reason, "
        "start_date, end_date, amount_cents, overtime_minutes, message_count, created_at, "
        "updated_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, 0, ?11, ?11)")
      .bind(1, request.id)
      .bind(2, request.company_id)
      .bind(3, request.employee_id)
      .bind(4, request.request_type)
      .bind(5, request.status)
      .bind(6, request.reason)
      .bind(7, request.start_date)
      .bind(8, request.end_date)
      .bind(9, request.amount_cents)
      .bind(10, request.overtime_minutes)
      .bind(11, now)
      .execute();
}

void add_message(storage::Connection& db, const std::string& request_id,
                 StaffRequestMessage& message, const std::optional<std::string>& sender_user_id,
                 Millis now) {
  // The counter is read and raised in the request's transaction: it is also
  // the message's place in the chat.
  const auto position = [&] {
    // RETURNING gives the raised count, so the first message of a request gets position 1, the
    // next 2. The update also holds the request row's lock until the transaction ends, so two
    // messages to one request get distinct positions.
    auto counter = db.prepare(
        "UPDATE staff_requests SET message_count = message_count + 1, updated_at = ?2 "
        "WHERE id = ?1 RETURNING message_count");
    counter.bind(1, request_id).bind(2, now);
    counter.step();
    return counter.integer(0);
  }();
  // The new id and time are written back into the caller's message.
  message.id = new_id();
  message.created_at = now;
  db.prepare(
        "INSERT INTO staff_request_messages (id, request_id, position, sender_role, sender_name, "
        "sender_user_id, body, created_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)")
      .bind(1, message.id)
      .bind(2, request_id)
      .bind(3, position)
      .bind(4, message.sender_role)
      .bind(5, message.sender_name)
      .bind(6, sender_user_id)
      .bind(7, message.body)
      .bind(8, now)
      .execute();
}

void save_review(storage::Connection& db, const std::string& request_id, const Review& review,
                 Millis now) {
  // reviewed_at and updated_at both take now through ?6, and the reviewer's id and name are stored
  // side by side.
  db.prepare(
        "UPDATE staff_requests SET status = ?2, review_note = ?3, reviewed_by = ?4, "
        "reviewed_by_name = ?5, reviewed_at = ?6, updated_at = ?6 WHERE id = ?1")
      .bind(1, request_id)
      .bind(2, review.status)
      .bind(3, review.note)
      .bind(4, review.reviewer_id)
      .bind(5, review.reviewer_name)
      .bind(6, now)
      .execute();
}

void set_status(storage::Connection& db, const std::string& request_id, std::string_view status,
                Millis now) {
  // Changes only the status and updated_at, leaving any review fields as they were.
  db.prepare("UPDATE staff_requests SET status = ?2, updated_at = ?3 WHERE id = ?1")
      .bind(1, request_id)
      .bind(2, status)
      .bind(3, now)
      .execute();
}

nlohmann::json request_json(const StaffRequest& request) {
  // The company id is left out of the request's JSON; optional fields become null and instants are
  // formatted text.
  return {{"id", request.id},
          {"employeeName", request.employee_name},
          {"employeeCode", request.employee_code},
          {"requestType", request.request_type},
          {"status", request.status},
          {"reason", request.reason},
          {"startDate", text_or_null(request.start_date)},
          {"endDate", text_or_null(request.end_date)},
          {"amountCents", integer_or_null(request.amount_cents)},
          {"overtimeMinutes", integer_or_null(request.overtime_minutes)},
          {"messageCount", request.message_count},
          {"createdAt", format_instant(request.created_at)},
          {"reviewNote", text_or_null(request.review_note)},
          {"reviewedByName", text_or_null(request.reviewed_by_name)},
          {"reviewedAt", instant_or_null(request.reviewed_at)}};
}

nlohmann::json message_json(const StaffRequestMessage& message) {
  // An absent sender name becomes null; the sender's user id is not part of the JSON.
  return {{"id", message.id},
          {"senderRole", message.sender_role},
          {"senderName", text_or_null(message.sender_name)},
          {"createdAt", format_instant(message.created_at)},
          {"body", message.body}};
}

}  // namespace mirtel::requests
