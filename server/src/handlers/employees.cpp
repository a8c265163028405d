/*
 * Handles listing, reading, creating and updating a company's employees. Create and update share
 * one path. take_employee_fields copies the body onto an Employee, check_employee validates it
 * against fixed rules and the database, and set_pin stores the PIN hash. After the record is
 * written, saved emits an employee-changed event and answers with the stored JSON. Hashing is
 * split in two: prepare_employee_pin runs first and hands an acceptable plain PIN to the
 * SlowHashes, and set_pin later asks context.hashes() for the hash of that same text.
 */
#include "handlers/employees.hpp"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string_view>

#include "app/body_fields.hpp"
#include "common/ids.hpp"
#include "common/text_formats.hpp"
#include "http/api_error.hpp"
#include "people/employees.hpp"
#include "people/locations.hpp"
#include "realtime/kinds.hpp"

namespace mirtel::handlers {
namespace {

// Caps on the body's text lengths. kMaxStores bounds how many ids storeIds may list, and kMaxId
// bounds each id's length.
constexpr std::size_t kMaxCode = 50;
constexpr std::size_t kMaxName = 100;
constexpr std::size_t kMaxEmail = 254;
constexpr std::size_t kMaxPhone = 50;
constexpr std::size_t kMaxJobTitle = 100;
constexpr std::size_t kMaxDate = 32;
constexpr std::size_t kMaxPin = 64;
// Minimum PIN length as counted by utf8_length. It is checked both before hashing and again in
// set_pin.
constexpr std::size_t kMinPinLength = 4;
constexpr std::size_t kMaxStores = 200;
constexpr std::size_t kMaxId = 100;
// The only statuses check_employee accepts.
constexpr std::array<std::string_view, 3> kStatuses{"active", "suspended", "archived"};

// The employee dialog's labels, so that refusals name fields as the user sees them.
constexpr std::array kFieldLabels{
    app::FieldLabel{"employeeCode", "Codice dipendente"},
    app::FieldLabel{"inpsCode", "Codice INPS"},
    app::FieldLabel{"status", "Stato"},
    app::FieldLabel{"firstName", "Nome"},
    app::FieldLabel{"lastName", "Cognome"},
    app::FieldLabel{"email", "Email"},
    app::FieldLabel{"phone", "Telefono"},
    app::FieldLabel{"jobTitle", "Ruolo / mansione"},
    app::FieldLabel{"hiredAt", "Data assunzione"},
    app::FieldLabel{"pin", "PIN timbrature"},
    app::FieldLabel{"storeIds", "Store assegnati"},
};

// A loose shape check: exactly one '@', neither first nor last, and no spaces, tabs or line
// breaks. For example, "a@b" passes, while "@b", "a@" and "a@b@c" fail.
bool looks_like_email(std::string_view text) {
  const auto at = text.find('@');
  return at != std::string_view::npos && at > 0 && at + 1 < text.size() &&
         text.find('@', at + 1) == std::string_view::npos &&
         text.find_first_of(" \t\r\n") == std::string_view::npos;
}

// The locations in the order given, each once.
std::vector<std::string> without_repeats(const std::vector<std::string>& ids) {
  // A linear search per id, bounded by kMaxStores. For example, ["s1","s2","s1"] becomes
  // ["s1","s2"].
  std::vector<std::string> unique;
  for (const auto& id : ids) {
    if (std::ranges::find(unique, id) == unique.end()) unique.push_back(id);
  }
  return unique;
}

// Reads the body onto the employee. Answers the new PIN when the body sets
// one: a blank or null PIN sets none (on an update it keeps the stored one).
std::optional<std::string> take_employee_fields(const app::JsonBody& body,
                                                people::Employee& employee) {
  app::take_text(body, "employeeCode", employee.employee_code, kMaxCode);
  app::take_optional_text(body, "inpsCode", employee.inps_code, kMaxCode);
  // The INPS code is stored upper-cased in ASCII.
  if (employee.inps_code) employee.inps_code = upper_ascii(std::move(*employee.inps_code));
  app::take_text(body, "firstName", employee.first_name, kMaxName);
  app::take_text(body, "lastName", employee.last_name, kMaxName);
  app::take_optional_text(body, "email", employee.email, kMaxEmail);
  app::take_optional_text(body, "phone", employee.phone, kMaxPhone);
  app::take_optional_text(body, "jobTitle", employee.job_title, kMaxJobTitle);
  app::take_optional_text(body, "hiredAt", employee.hired_at, kMaxDate);
  app::take_text(body, "status", employee.status, kMaxCode);
  // The assignment list is replaced as a whole, and only when the body carries storeIds.
  if (auto ids = body.optional_text_array("storeIds", kMaxStores, kMaxId)) {
    employee.store_ids = without_repeats(*ids);
  }
  // The PIN is not written onto the employee here. It is handed back so the caller can act on it
  // only after check_employee has passed.
  std::optional<std::string> pin;
  app::take_optional_text(body, "pin", pin, kMaxPin);
  return pin;
}

// The checks run in order and the first failure is thrown. Only a new employee must have a job
// title. Each store id must resolve to a location of the employee's company. A code that
// employee_code_taken reports as used is answered as a conflict rather than a validation error.
void check_employee(app::RequestContext& context, const people::Employee& employee, bool is_new) {
  if (employee.employee_code.empty())
    throw http::unprocessable("Il codice dipendente è obbligatorio.");
  if (employee.first_name.empty()) throw http::unprocessable("Il nome è obbligatorio.");
  if (employee.last_name.empty()) throw http::unprocessable("Il cognome è obbligatorio.");
  if (is_new && !employee.job_title) {
    throw http::unprocessable("Il ruolo / mansione è obbligatorio per i nuovi dipendenti.");
  }
  if (std::ranges::find(kStatuses, employee.status) == kStatuses.end()) {
    throw http::unprocessable("Stato del dipendente non valido: usa active, suspended o archived.");
  }
  if (employee.email && !looks_like_email(*employee.email))
    throw http::unprocessable("Indirizzo email non valido.");
  if (employee.hired_at && !is_calendar_date(*employee.hired_at)) {
    throw http::unprocessable("La data di assunzione non è valida: usa il formato AAAA-MM-GG.");
  }
  for (const auto& store_id : employee.store_ids) {
    if (!people::find_location(context.db(), employee.company_id, store_id)) {
      throw http::unprocessable("Una delle sedi indicate non appartiene alla società.");
    }
  }
  if (people::employee_code_taken(context.db(), employee)) {
    throw http::conflict("Esiste già un dipendente con il codice “" + employee.employee_code +
                         "”.");
  }
}

// Checks the new PIN and keeps only its salted hash.
void set_pin(app::RequestContext& context, people::Employee& employee,
             const std::optional<std::string>& pin) {
  if (!pin) return;
  if (utf8_length(*pin) < kMinPinLength)
    throw http::unprocessable("Il PIN deve avere almeno 4 caratteri.");
  auto hash = context.hashes().hashed(*pin);
  // A PIN that passed the length check must already have a hash. If it has none, a logic_error is
  // raised rather than a refusal to the client.
  if (!hash) throw std::logic_error("PIN was not hashed");
  employee.pin_hash = std::move(*hash);
}

// Emits the change event, then answers with employee_json read back from the database, so the
// response shows the stored state.
http::Response saved(app::RequestContext& context, const people::Employee& employee, int status) {
  context.emit({.kind = realtime::kinds::kEmployeeChanged,
                .company_id = employee.company_id,
                .employee_id = employee.id,
                .entity_id = employee.id});
  return http::json_response(status,
                             people::employee_json(context.db(), employee.company_id, employee.id));
}

}  // namespace

// Returns nullopt, letting the request go on. It only queues hashing for PINs long enough to be
// accepted later.
std::optional<http::Response> prepare_employee_pin(app::RequestContext& context,
                                                   app::SlowHashes& hashes) {
  std::optional<std::string> pin;
  app::take_optional_text(context.body(), "pin", pin, kMaxPin);
  // A PIN too short is refused by the handler; hashing it would be wasted.
  if (pin && utf8_length(*pin) >= kMinPinLength) hashes.hash(std::move(*pin));
  return std::nullopt;
}

http::Response list_employees(app::RequestContext& context) {
  return http::json_response(200, people::employees_json(context.db(), context.company().id));
}

http::Response get_employee(app::RequestContext& context) {
  const auto& company_id = context.company().id;
  const auto& employee_id = context.param("employeeId");
  // Checked first, so an unknown id answers 404 before any JSON is built.
  if (!people::find_employee(context.db(), company_id, employee_id))
    throw http::not_found("Dipendente non trovato.");
  return http::json_response(200, people::employee_json(context.db(), company_id, employee_id));
}

http::Response create_employee(app::RequestContext& context) {
  // The new id and the request's company are set before the body is read, and take_employee_fields
  // writes neither.
  people::Employee employee{.id = new_id(), .company_id = context.company().id};
  const auto pin = take_employee_fields(context.body(kFieldLabels), employee);
  check_employee(context, employee, true);
  // Runs after check_employee, so an invalid employee is refused before any PIN check or hash
  // lookup.
  set_pin(context, employee, pin);
  people::insert_employee(context.db(), employee, context.now());
  return saved(context, employee, 201);
}

http::Response update_employee(app::RequestContext& context) {
  auto employee =
      people::find_employee(context.db(), context.company().id, context.param("employeeId"));
  if (!employee) throw http::not_found("Dipendente non trovato.");
  // The body is read onto the stored record rather than onto a blank employee.
  const auto pin = take_employee_fields(context.body(kFieldLabels), *employee);
  check_employee(context, *employee, false);
  // When the body has no PIN, set_pin returns at once and the stored hash stays.
  set_pin(context, *employee, pin);
  people::update_employee(context.db(), *employee, context.now());
  return saved(context, *employee, 200);
}

}  // namespace mirtel::handlers
