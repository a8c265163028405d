/*
 * Reads and writes a company's employees with their ordered location assignments, and builds the
 * JSON the API returns for them. find_employee, insert_employee and update_employee work on an
 * Employee that mirrors one employees row plus its employee_locations rows. Insert and update both
 * write the row and then rewrite all its links through replace_store_links. The JSON side runs two
 * queries in answer_rows and joins them in memory by employee id. The employee row is always
 * looked up or changed together with its company id. insert_employee and update_employee do not
 * call employee_code_taken; that check is separate.
 */
#include "people/employees.hpp"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <unordered_map>

#include "common/instant.hpp"
#include "common/json_values.hpp"

namespace mirtel::people {
namespace {

// The answer's rows: the employees of a company, or the one employee named by
// ?2, with the linked account.
constexpr const char* kAnswerSelect =
    "SELECT e.id, e.employee_code, e.inps_code, e.first_name, e.last_name, e.email, e.phone, "
    "e.job_title, e.hired_at, e.status, e.pin_hash IS NOT NULL, u.email, u.display_name, "
    "e.created_at, e.updated_at "
    "FROM employees e LEFT JOIN users u ON u.id = e.user_id WHERE e.company_id = ?1";
// Last and first names compare case-insensitively, and code then id break ties, so the order is
// the same on every call.
constexpr const char* kAnswerOrder =
    " ORDER BY lower(e.last_name), lower(e.first_name), e.employee_code, e.id";
// Employees are joined only so that links can be filtered by company and, with kOneEmployee, by
// one employee, both through the alias e that the filter text expects.
constexpr const char* kLinksSelect =
    "SELECT el.employee_id, l.id, l.name FROM employee_locations el "
    "JOIN employees e ON e.id = el.employee_id JOIN locations l ON l.id = el.location_id "
    "WHERE e.company_id = ?1";
// Each employee's links arrive together and in stored position order, so the arrays built from
// them keep the order replace_store_links wrote.
constexpr const char* kLinksOrder = " ORDER BY el.employee_id, el.position";
// Appended to both queries before their ORDER BY text; it works only because each query names the
// employees table e.
constexpr const char* kOneEmployee = " AND e.id = ?2";

// Two parallel JSON arrays: index i of ids and index i of names describe the same location.
struct StoreLinks {
  nlohmann::json ids = nlohmann::json::array();
  nlohmann::json names = nlohmann::json::array();
};

// Runs the answer's two queries (employees, then their locations) and joins
// them.
nlohmann::json answer_rows(storage::Connection& db, const std::string& company_id,
                           const std::optional<std::string>& employee_id) {
  // An empty filter lists the whole company; with an id, both queries narrow to that employee and
  // bind ?2.
  const std::string filter = employee_id ? kOneEmployee : "";
  std::unordered_map<std::string, StoreLinks> links;
  auto link_query = db.prepare(kLinksSelect + filter + kLinksOrder);
  link_query.bind(1, company_id);
  if (employee_id) link_query.bind(2, *employee_id);
  // Links are gathered first into a map keyed by employee id, so the second query can attach them
  // row by row.
  while (link_query.step()) {
    auto& employee_links = links[link_query.text(0)];
    employee_links.ids.push_back(link_query.text(1));
    employee_links.names.push_back(link_query.text(2));
  }

  auto query = db.prepare(kAnswerSelect + filter + kAnswerOrder);
  query.bind(1, company_id);
  if (employee_id) query.bind(2, *employee_id);
  auto rows = nlohmann::json::array();
  while (query.step()) {
    auto id = query.text(0);
    auto found = links.find(id);
    // Moves the collected arrays into the row instead of copying them; an employee with no links
    // gets two empty arrays rather than null.
    StoreLinks stores = found != links.end() ? std::move(found->second) : StoreLinks{};
    // Optional columns become JSON null through text_or_null, hasPin comes from the pin_hash IS
    // NOT NULL column, and the two timestamps are read as integers and formatted by
    // format_instant.
    rows.push_back({
        {"id", std::move(id)},
        {"employeeCode", query.text(1)},
        {"inpsCode", text_or_null(query.optional_text(2))},
        {"firstName", query.text(3)},
        {"lastName", query.text(4)},
        {"email", text_or_null(query.optional_text(5))},
        {"phone", text_or_null(query.optional_text(6))},
        {"jobTitle", text_or_null(query.optional_text(7))},
        {"hiredAt", text_or_null(query.optional_text(8))},
        {"status", query.text(9)},
        {"storeIds", std::move(stores.ids)},
        {"storeNames", std::move(stores.names)},
        {"hasPin", query.boolean(10)},
        {"userEmail", text_or_null(query.optional_text(11))},
        {"userDisplayName", text_or_null(query.optional_text(12))},
        {"createdAt", format_instant(query.integer(13))},
        {"updatedAt", format_instant(query.integer(14))},
    });
  }
  return rows;
}

// Rewrites an employee's links from scratch: every row for the id is deleted, then one row per
// store id is inserted with positions 0, 1, 2 in list order. For store_ids {"b", "a"}, b gets
// position 0 and a gets 1, and later reads return {"b", "a"}. An empty list leaves the employee
// with no links.
void replace_store_links(storage::Connection& db, const Employee& employee) {
  db.prepare("DELETE FROM employee_locations WHERE employee_id = ?1")
      .bind(1, employee.id)
      .execute();
  std::int64_t position = 0;
  for (const auto& store_id : employee.store_ids) {
    db.prepare(
          "INSERT INTO employee_locations (employee_id, location_id, position) VALUES (?1, ?2, "
          "?3)")
        .bind(1, employee.id)
        .bind(2, store_id)
        .bind(3, position++)
        .execute();
  }
}

// Binds the values ?2 … ?14 and ?16 shared by the insert and the update.
void bind_fields(storage::Statement& statement, const Employee& employee, Millis now) {
  // ?1 (id) and ?15 (company id) are bound by the caller, because the insert uses them as values
  // and the update uses them in its WHERE clause; ?14 is now.
  statement.bind(2, employee.employee_code)
      .bind(3, employee.inps_code)
      .bind(4, employee.first_name)
      .bind(5, employee.last_name)
      .bind(6, employee.email)
      .bind(7, employee.phone)
      .bind(8, employee.job_title)
      .bind(9, employee.hired_at)
      .bind(10, employee.status)
      .bind(11, employee.pin_hash)
      .bind(12, employee.user_id)
      .bind(13, employee.work_area_id)
      .bind(14, now)
      .bind(16, employee.app_access_active);
}

}  // namespace

// Returns nullopt both when the id does not exist and when it belongs to another company.
std::optional<Employee> find_employee(storage::Connection& db, const std::string& company_id,
                                      const std::string& employee_id) {
  auto query = db.prepare(
      "SELECT id, company_id, employee_code, inps_code, first_name, last_name, email, phone, "
      "job_title, hired_at, status, pin_hash, user_id, work_area_id, app_access_active "
      "FROM employees WHERE id = ?1 AND company_id = ?2");
  query.bind(1, employee_id).bind(2, company_id);
  if (!query.step()) return std::nullopt;
  Employee employee{.id = query.text(0),
                    .company_id = query.text(1),
                    .employee_code = query.text(2),
                    .inps_code = query.optional_text(3),
                    .first_name = query.text(4),
                    .last_name = query.text(5),
                    .email = query.optional_text(6),
                    .phone = query.optional_text(7),
                    .job_title = query.optional_text(8),
                    .hired_at = query.optional_text(9),
                    .status = query.text(10),
                    .pin_hash = query.optional_text(11),
                    .user_id = query.optional_text(12),
                    .work_area_id = query.optional_text(13),
                    .app_access_active = query.boolean(14)};
  // Store ids are read back in position order, the order replace_store_links stored them in.
  auto stores = db.prepare(
      "SELECT location_id FROM employee_locations WHERE employee_id = ?1 ORDER BY position");
  stores.bind(1, employee.id);
  while (stores.step()) employee.store_ids.push_back(stores.text(0));
  return employee;
}

// The id <> ?3 term keeps an employee from colliding with its own row on update; for a new
// employee whose id is not yet stored, any row with the code counts.
bool employee_code_taken(storage::Connection& db, const Employee& employee) {
  auto query = db.prepare(
      "SELECT EXISTS (SELECT 1 FROM employees WHERE company_id = ?1 AND employee_code = ?2 AND "
      "id <> ?3)");
  query.bind(1, employee.company_id).bind(2, employee.employee_code).bind(3, employee.id);
  // EXISTS always yields exactly one row, so the step result is not checked.
  query.step();
  return query.boolean(0);
}

void insert_employee(storage::Connection& db, const Employee& employee, Millis now) {
  // ?14 fills both created_at and updated_at, so a new employee starts with equal timestamps.
  auto statement = db.prepare(
      "INSERT INTO employees (id, employee_code, inps_code, first_name, last_name, email, phone, "
      "job_title, hired_at, status, pin_hash, user_id, work_area_id, created_at, updated_at, "
      "company_id, app_access_active) "
      "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?14, ?15, ?16)");
  statement.bind(1, employee.id).bind(15, employee.company_id);
  bind_fields(statement, employee, now);
  statement.execute();
  replace_store_links(db, employee);
}

void update_employee(storage::Connection& db, const Employee& employee, Millis now) {
  // Leaves created_at unchanged and matches on both id and company id, so an id from another
  // company updates nothing.
  auto statement = db.prepare(
      "UPDATE employees SET employee_code = ?2, inps_code = ?3, first_name = ?4, last_name = ?5, "
      "email = ?6, phone = ?7, job_title = ?8, hired_at = ?9, status = ?10, pin_hash = ?11, "
      "user_id = ?12, work_area_id = ?13, updated_at = ?14, app_access_active = ?16 "
      "WHERE id = ?1 AND company_id = ?15");
  statement.bind(1, employee.id).bind(15, employee.company_id);
  bind_fields(statement, employee, now);
  statement.execute();
  // The links are replaced whether or not the UPDATE matched a row.
  replace_store_links(db, employee);
}

nlohmann::json employees_json(storage::Connection& db, const std::string& company_id) {
  return answer_rows(db, company_id, std::nullopt);
}

nlohmann::json employee_json(storage::Connection& db, const std::string& company_id,
                             const std::string& employee_id) {
  auto rows = answer_rows(db, company_id, employee_id);
  // An empty answer raises a logic_error rather than giving a not-found reply, so the employee
  // must be known to be in the company before this call.
  if (rows.empty()) throw std::logic_error("employee " + employee_id + " is not in the company");
  return std::move(rows.front());
}

}  // namespace mirtel::people
