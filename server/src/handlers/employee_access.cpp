/*
 * Reads and edits an employee's app access: the linked user account, its membership level in the
 * company, the assigned locations and the usual work area. The update validates the body fields
 * first, then, given an email, links an existing account or creates one that needs a password,
 * with grant_level and refuse_level ranking the requested level against the caller's own; without
 * an email it unlinks the account. prepare_employee_access runs before it and only precomputes the
 * password hash, which hashed() later takes from context.hashes(). An account no longer linked is
 * released, the employee is saved and an employee-changed event is emitted before access_json
 * builds the answer.
 */
#include "handlers/employee_access.hpp"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "app/body_fields.hpp"
#include "auth/devices.hpp"
#include "auth/memberships.hpp"
#include "auth/sessions.hpp"
#include "auth/users.hpp"
#include "common/text_formats.hpp"
#include "http/api_error.hpp"
#include "people/employee_accounts.hpp"
#include "people/employees.hpp"
#include "people/locations.hpp"
#include "people/work_areas.hpp"
#include "realtime/kinds.hpp"

namespace mirtel::handlers {
namespace {

// 254 characters is the usual upper bound for an email address.
constexpr std::size_t kMaxEmail = 254;
constexpr std::size_t kMaxPassword = 200;
// Counted in characters by utf8_length, not in bytes.
constexpr std::size_t kMinPassword = 8;
constexpr std::size_t kMaxStores = 200;
constexpr std::size_t kMaxId = 100;

// Passed to context.body so that the body reader knows these fields by their user-facing labels.
constexpr std::array kFieldLabels{
    app::FieldLabel{"email", "Email account"},
    app::FieldLabel{"password", "Password"},
    app::FieldLabel{"companyRole", "Livello di accesso"},
    app::FieldLabel{"storeIds", "Sedi di lavoro"},
    app::FieldLabel{"workAreaId", "Area di lavoro"},
};

// Becomes the answer's message when an existing account is linked but may_set_password refuses, so
// the caller learns that the password sent was ignored.
constexpr std::string_view kPasswordKept =
    "Account collegato senza cambiare la password: l’account è usato anche fuori da questa "
    "società o ha un livello che non puoi gestire, quindi la password può cambiarla solo il "
    "titolare.";

// A loose shape check: exactly one @, neither first nor last, and no whitespace; a@b passes, while
// @b, a@ and a@b@c fail.
bool looks_like_email(std::string_view text) {
  const auto at = text.find('@');
  return at != std::string_view::npos && at > 0 && at + 1 < text.size() &&
         text.find('@', at + 1) == std::string_view::npos &&
         text.find_first_of(" \t\r\n") == std::string_view::npos;
}

// Trims before testing, so a value of only spaces becomes null just like an absent field, and any
// kept text is trimmed.
std::optional<std::string> blank_is_null(std::optional<std::string> text) {
  if (text) text = app::trim(*text);
  if (text && text->empty()) return std::nullopt;
  return text;
}

std::optional<std::string> password_of(const app::JsonBody& body) {
  return blank_is_null(body.optional_text("password", kMaxPassword));
}

// An unlinked employee, or a link whose user or membership is gone, gives null email and role;
// isStoreManager is true only when the role is manager.
nlohmann::json access_json(storage::Connection& db, const std::string& company_id,
                           const people::Employee& employee) {
  nlohmann::json email = nullptr;
  nlohmann::json role = nullptr;
  if (employee.user_id) {
    if (const auto user = auth::find_user_by_id(db, *employee.user_id)) {
      email = user->email;
      if (const auto membership = auth::membership_role(db, user->id, company_id))
        role = people::access_role(*membership);
    }
  }
  nlohmann::json area_id = nullptr;
  nlohmann::json area_name = nullptr;
  // The area is looked up in each assigned location in turn and the first match wins; if none of
  // the employee's locations holds it, id and name stay null.
  if (employee.work_area_id) {
    for (const auto& location_id : employee.store_ids) {
      if (const auto area = people::find_work_area(db, location_id, *employee.work_area_id)) {
        area_id = area->id;
        area_name = area->name;
        break;
      }
    }
  }
  return {{"email", email},
          {"role", role},
          {"isStoreManager", role == "manager"},
          {"storeIds", employee.store_ids},
          {"active", employee.app_access_active},
          {"workAreaId", area_id},
          {"workAreaName", area_name}};
}

// The locations in the order given, each once, all of the company.
std::vector<std::string> company_locations(storage::Connection& db, const std::string& company_id,
                                           const std::vector<std::string>& ids) {
  std::vector<std::string> unique;
  for (const auto& id : ids) {
    // Duplicates are skipped before the lookup, so [A, B, A] yields [A, B] with two queries, and
    // one foreign id refuses the whole list.
    if (std::ranges::find(unique, id) != unique.end()) continue;
    if (!people::find_location(db, company_id, id)) {
      throw http::unprocessable("Una delle sedi indicate non appartiene alla società.");
    }
    unique.push_back(id);
  }
  return unique;
}

bool area_of_company(storage::Connection& db, const std::string& company_id,
                     const std::string& area_id) {
  // SELECT EXISTS always yields one row, so a single step reads the answer.
  auto query = db.prepare(
      "SELECT EXISTS (SELECT 1 FROM work_areas a JOIN locations l ON l.id = a.location_id "
      "WHERE a.id = ?1 AND l.company_id = ?2)");
  query.bind(1, area_id).bind(2, company_id);
  query.step();
  return query.boolean(0);
}

void refuse_level(std::string_view role, std::string_view caller_role) {
  // owner is refused to every caller, owners included.
  if (role == "owner") {
    throw http::unprocessable(
        "Il livello Proprietario non si assegna da qui: può solo restare a chi lo ha già.");
  }
  // Only a level ranked above the caller's own is refused; equal ranks pass.
  if (people::access_rank(role) > people::access_rank(people::access_role(caller_role))) {
    throw http::forbidden("Non puoi assegnare un livello di accesso superiore al tuo.");
  }
}

// The account's membership of the company at the requested level: a new one,
// or the existing one changed when the level differs. owner stays with whoever
// has it and is never given.
void grant_level(app::RequestContext& context, const auth::User& user, const std::string& role) {
  auto& db = context.db();
  const auto& company = context.company();
  const auto current = auth::membership_role(db, user.id, company.id);
  // With no membership yet, only the requested level is checked before one is added.
  if (!current) {
    refuse_level(role, company.role);
    auth::add_membership(db, user.id, company.id, role, context.now());
    return;
  }
  // The same level already held changes nothing, so an existing owner passes here without reaching
  // refuse_level.
  if (people::access_role(*current) == role) return;
  // An account ranked above the caller cannot be changed at all, not even downward.
  if (people::access_rank(people::access_role(*current)) >
      people::access_rank(people::access_role(company.role))) {
    throw http::forbidden(
        "Non puoi cambiare l’accesso di un account con un livello superiore al tuo.");
  }
  refuse_level(role, company.role);
  people::set_membership_role(db, user.id, company.id, role);
}

// Takes the hash computed in prepare_employee_access; a missing one throws logic_error instead of
// hashing inside the write.
std::string hashed(app::RequestContext& context, const std::string& password) {
  auto hash = context.hashes().hashed(password);
  if (!hash) throw std::logic_error("new password was not hashed");
  return std::move(*hash);
}

// utf8_length counts characters, so "àèìòùàèì" passes with 8 even though it is 16 bytes.
void check_password(const std::string& password) {
  if (utf8_length(password) < kMinPassword)
    throw http::unprocessable("La password deve avere almeno 8 caratteri.");
}

}  // namespace

http::Response get_employee_access(app::RequestContext& context) {
  auto& db = context.db();
  const auto& company_id = context.company().id;
  const auto employee = people::find_employee(db, company_id, context.param("employeeId"));
  if (!employee) throw http::not_found("Dipendente non trovato.");
  return http::json_response(200, access_json(db, company_id, *employee));
}

std::optional<http::Response> prepare_employee_access(app::RequestContext& context,
                                                      app::SlowHashes& hashes) {
  // Reads the password the same way update does, so the precomputed hash matches the trimmed text
  // that hashed() will ask for.
  const auto password = password_of(context.body(kFieldLabels));
  // A password too short is refused by the handler; hashing it would be wasted.
  if (password && utf8_length(*password) >= kMinPassword) hashes.hash(*password);
  // nullopt lets the request go on to update_employee_access.
  return std::nullopt;
}

http::Response update_employee_access(app::RequestContext& context) {
  auto& db = context.db();
  const auto& company = context.company();
  auto employee = people::find_employee(db, company.id, context.param("employeeId"));
  if (!employee) throw http::not_found("Dipendente non trovato.");

  const auto& body = context.body(kFieldLabels);
  const auto email = blank_is_null(body.optional_text("email", kMaxEmail));
  const auto password = password_of(body);
  const auto role = blank_is_null(body.optional_text("companyRole", kMaxId));
  // isStoreManager is only checked when an email is given and is never stored; access_json derives
  // it from the role.
  const bool store_manager = body.flag("isStoreManager", false);
  // storeIds replaces the list only when present, and every id must belong to the company.
  if (auto ids = body.optional_text_array("storeIds", kMaxStores, kMaxId))
    employee->store_ids = company_locations(db, company.id, *ids);
  app::take_flag(body, "active", employee->app_access_active);
  // A workAreaId that is present but blank clears the area; an absent one keeps it.
  if (body.has("workAreaId")) {
    employee->work_area_id = blank_is_null(body.optional_text("workAreaId", kMaxId));
    if (employee->work_area_id && !area_of_company(db, company.id, *employee->work_area_id))
      throw http::unprocessable("L’area di lavoro indicata non appartiene alla società.");
  }

  std::optional<std::string> message;
  // Kept so that an account replaced or removed below can be released once the new link is known.
  const auto previous_user = employee->user_id;
  // Without an email the account is unlinked, and role, password and isStoreManager are not
  // checked.
  if (!email) {
    employee->user_id.reset();
  } else {
    if (!looks_like_email(*email)) throw http::unprocessable("Indirizzo email non valido.");
    if (!role) throw http::unprocessable("Scegli il livello di accesso dell’account.");
    if (!people::is_access_role(*role)) {
      throw http::unprocessable(
          "Livello di accesso non valido: usa staff, manager, admin o owner.");
    }
    // isStoreManager with staff, admin or owner is refused; with manager it passes.
    if (store_manager && *role != "manager") {
      throw http::unprocessable("Solo un responsabile di sede può gestire una sede.");
    }
    // The length check applies to new and existing accounts alike, before any lookup.
    if (password) check_password(*password);

    auto user = auth::find_user_by_email(db, *email);
    // refuse_level runs before the password check, so owner or a level above the caller is refused
    // even when the password is missing.
    if (!user) {
      refuse_level(*role, company.role);
      if (!password) {
        throw http::unprocessable(
            "Per creare il nuovo account serve una password di almeno 8 caratteri.");
      }
      // The display name is the first and last name joined by one space.
      user = auth::User{.email = *email,
                        .display_name = employee->first_name + " " + employee->last_name,
                        .password_hash = hashed(context, *password)};
      user->id = auth::create_user(db, *user, context.now());
      auth::add_membership(db, user->id, company.id, *role, context.now());
    } else {
      // An existing account gets the level through grant_level, which may leave it unchanged.
      grant_level(context, *user, *role);
      if (password) {
        // may_set_password decides from these facts; when it allows, the new hash replaces the old
        // and all of the user's devices and sessions are revoked, and the revoked sessions are
        // closed through the context.
        const people::PasswordSubject subject{
            .is_platform_admin = user->is_system_admin,
            .is_caller = user->id == context.user().id,
            .other_companies = people::other_company_count(db, user->id, company.id),
            .role = *role,
            .caller_role = company.role};
        if (people::may_set_password(subject)) {
          auth::set_password_hash(db, user->id, hashed(context, *password));
          auth::revoke_user_devices(db, user->id, context.now());
          context.close_sessions(auth::revoke_user_sessions(db, user->id, context.now()));
        } else {
          message = kPasswordKept;
        }
      }
    }
    employee->user_id = user->id;
  }
  // An account replaced or unlinked is released from this employee; linking the same account again
  // releases nothing.
  if (previous_user && previous_user != employee->user_id)
    people::release_account(db, company.id, *previous_user, employee->id);
  people::update_employee(db, *employee, context.now());

  context.emit({.kind = realtime::kinds::kEmployeeChanged,
                .company_id = company.id,
                .employee_id = employee->id,
                .entity_id = employee->id});
  auto answer = access_json(db, company.id, *employee);
  // message is null unless the password was kept.
  answer["message"] = message ? nlohmann::json(*message) : nlohmann::json(nullptr);
  return http::json_response(200, answer);
}

}  // namespace mirtel::handlers
