#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/clock.hpp"
#include "storage/connection.hpp"

namespace mirtel::requests {

// A request an employee sent from the staff app, as the company sees it.
struct StaffRequest {
  std::string id;
  std::string company_id;
  std::string employee_id;
  std::string employee_name;  // "First Last", read with the request
  std::string employee_code;
  std::string request_type;  // illness, vacation, advance, overtime, other
  std::string status;        // pending, approved, rejected, cancelled
  std::string reason;
  std::optional<std::string> start_date;
  std::optional<std::string> end_date;
  std::optional<std::int64_t> amount_cents;
  std::optional<std::int64_t> overtime_minutes;
  std::int64_t message_count = 0;
  std::optional<std::string> review_note;
  std::optional<std::string> reviewed_by_name;
  std::optional<Millis> reviewed_at;
  Millis created_at = 0;
};

struct StaffRequestMessage {
  std::string id;
  std::string sender_role;  // "admin" for the company side, "employee" for the staff app
  std::optional<std::string> sender_name;
  std::string body;
  Millis created_at = 0;
};

bool is_request_type(std::string_view type);
bool is_request_status(std::string_view status);
// "Ferie", "Malattia", … for notifications; the type itself when unknown.
std::string_view request_type_label(std::string_view type);

// The company's requests created in [from, to), optionally of one status,
// newest first (ties by id, so the order is the same at every call).
std::vector<StaffRequest> list_requests(storage::Connection& db, const std::string& company_id,
                                        const std::optional<std::string>& status,
                                        std::optional<Millis> from, std::optional<Millis> to);
// The same list as JSON text, written without a JSON tree: the members of
// request_json, with every text beyond ASCII escaped.
std::string requests_json_text(storage::Connection& db, const std::string& company_id,
                               const std::optional<std::string>& status, std::optional<Millis> from,
                               std::optional<Millis> to);
std::optional<StaffRequest> find_request(storage::Connection& db, const std::string& company_id,
                                         const std::string& request_id);
// A request by id alone, for the staff app's calls: the caller's membership of
// its company is checked by the caller.
std::optional<StaffRequest> find_request_by_id(storage::Connection& db,
                                               const std::string& request_id);
std::vector<StaffRequestMessage> list_messages(storage::Connection& db,
                                               const std::string& request_id);

// Stores a new request (its id, status pending and counter are set here).
void insert_request(storage::Connection& db, StaffRequest& request, Millis now);
// Appends a message to the request's chat and keeps its counter.
void add_message(storage::Connection& db, const std::string& request_id,
                 StaffRequestMessage& message, const std::optional<std::string>& sender_user_id,
                 Millis now);
struct Review {
  std::string status;  // approved or rejected
  std::optional<std::string> note;
  std::string reviewer_id;
  std::string reviewer_name;
};
void save_review(storage::Connection& db, const std::string& request_id, const Review& review,
                 Millis now);
void set_status(storage::Connection& db, const std::string& request_id, std::string_view status,
                Millis now);

nlohmann::json request_json(const StaffRequest& request);
nlohmann::json message_json(const StaffRequestMessage& message);

}  // namespace mirtel::requests
