/*
 * Adds detail to bar employees that are already seeded: profile fields for three of them, dated
 * pay items, and one app account shared by two companies. Employees are found by company key and
 * employee code, not through the context maps. The step therefore relies on the employees step
 * having inserted those codes, and on the owner user and the bar locations existing.
 */
#include <array>
#include <string>
#include <string_view>

#include "auth/memberships.hpp"
#include "auth/users.hpp"
#include "common/ids.hpp"
#include "common/instant.hpp"
#include "demo/demo_context.hpp"
#include "people/employee_profiles.hpp"

namespace mirtel::demo {
namespace {

// Resolves an employee id from a company key and an employee code by reading one row; the company
// key goes through context.company, which throws on an unknown key.
std::string employee_coded(DemoContext& context, std::string_view company, std::string_view code) {
  auto query =
      context.db.prepare("SELECT id FROM employees WHERE company_id = ?1 AND employee_code = ?2");
  query.bind(1, context.company(std::string(company))).bind(2, code);
  query.step();
  return query.text(0);
}

// Profile values split by type: texts are copied into the profile's text map and numbers into its
// number map, key by key.
struct DemoProfile {
  std::string_view company;
  std::string_view code;
  std::vector<std::pair<std::string_view, std::string_view>> texts;
  std::vector<std::pair<std::string_view, std::int64_t>> numbers;
};

// A complete profile, two partial ones; the other employees have none.
const std::vector<DemoProfile> kProfiles{
    {"bar",
     "BC-001",
     {{"birthDate", "1994-05-12"},
      {"birthPlace", "Bologna"},
      {"address", "Via dell'Indipendenza 12, 40121 Bologna"},
      {"taxCode", "BNCGLI94E52A944K"},
      {"idCardNumber", "CA12345AB"},
      {"associationCode", "ASS-0042"},
      {"notes", "Preferisce i turni del mattino."},
      {"emergencyContactName", "Anna Bianchi"},
      {"emergencyContactRelation", "Madre"},
      {"emergencyContactPhone", "+39 333 555 0101"},
      {"extensionFrom", "2026-01-01"},
      {"extensionTo", "2026-12-31"},
      {"agreementNotes", "Accordo rinnovato a gennaio."}},
     {{"agreementStartMonth", 1},
      {"agreementStartYear", 2026},
      {"agreementEndMonth", 12},
      {"agreementEndYear", 2026},
      {"monthlyRateCents", 165000},
      {"shiftHoursMinutes", 480},
      {"monthlyShifts", 20}}},
    {"bar",
     "BC-002",
     {{"birthDate", "1990-11-03"},
      {"passportNumber", "YA1234567"},
      {"residencePermitType", "Lavoro subordinato"},
      {"residencePermitNumber", "I12345678"},
      {"residencePermitIssuedAt", "2024-03-01"},
      {"residencePermitExpiresAt", "2027-02-28"},
      {"residencePermitReason", "Lavoro"},
      {"residencePermitRenewal", "Da rinnovare entro gennaio 2027"}},
     {{"shiftHoursMinutes", 450}}},
    {"bar", "BC-003", {{"birthDate", "1988-02-20"}}, {}},
};

// One pay item of a bar employee at one store; amounts are in cents.
struct DemoPayItem {
  std::string_view code;
  std::string_view store;
  std::string_view day_of_month;  // "MM-DD" of this year
  std::string_view kind;
  std::int64_t amount_cents;
  std::string_view note;
  bool paid;
};

// Extras of Bar Centrale, paid and still pending.
constexpr std::array<DemoPayItem, 6> kPayItems{{
    {"BC-001", "bar-piazza", "01-31", "fixed", 120000, "", true},
    {"BC-001", "bar-piazza", "02-14", "bonus", 5000, "Evento di San Valentino", true},
    {"BC-001", "bar-piazza", "03-08", "gettone", 1500, "", false},
    {"BC-001", "bar-piazza", "04-25", "holiday", 3000, "Festa della Liberazione", false},
    {"BC-002", "bar-stazione", "02-28", "gettone", 1500, "", true},
    {"BC-002", "bar-stazione", "03-31", "bonus", 2500, "Inventario serale", false},
}};

// The year of the demo's clock.
std::string this_year(const DemoContext& context) {
  // Takes the first four characters of the formatted instant; the pay item dates append '-' and
  // the item's MM-DD to it, so '03-08' becomes March 8 of that year.
  return format_instant(context.now).substr(0, 4);
}

}  // namespace

void seed_employee_records(DemoContext& context) {
  for (const auto& demo : kProfiles) {
    people::EmployeeProfile profile;
    // A repeated key would overwrite the earlier value; the demo tables repeat none.
    for (const auto& [key, value] : demo.texts)
      profile.texts[std::string(key)] = std::string(value);
    for (const auto& [key, value] : demo.numbers) profile.numbers[std::string(key)] = value;
    // Each profile is saved whole for the employee found by its code, stamped with the seeding
    // clock.
    people::save_profile(context.db, context.company(std::string(demo.company)),
                         employee_coded(context, demo.company, demo.code), profile, context.now);
  }

  const auto year = this_year(context);
  for (const auto& item : kPayItems) {
    // The twelfth parameter is bound once and fills both created_at and updated_at. An empty note
    // is stored as NULL, and paid_at is set only for paid items, so pending ones keep it NULL.
    context.db
        .prepare(
            "INSERT INTO pay_items (id, company_id, store_id, employee_id, item_date, kind, "
            "amount_cents, note, status, paid_at, created_by, created_at, updated_at) "
            "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?12)")
        .bind(1, new_id())
        .bind(2, context.company("bar"))
        .bind(3, context.location(std::string(item.store)))
        .bind(4, employee_coded(context, "bar", item.code))
        .bind(5, year + "-" + std::string(item.day_of_month))
        .bind(6, item.kind)
        .bind(7, item.amount_cents)
        .bind(8, item.note.empty() ? std::nullopt : std::optional<std::string>(item.note))
        .bind(9, item.paid ? "paid" : "pending")
        .bind(10, item.paid ? std::optional(context.now) : std::nullopt)
        .bind(11, context.user("owner"))
        .bind(12, context.now)
        .execute();
  }

  // Luca Rossi's app account also works for Caffè del Lago: neither company
  // may change its password.
  // It has the demo password too (the owner's hash: hashing is slow).
  const auto owner = auth::find_user_by_id(context.db, context.user("owner"));
  // The new account reuses the owner's stored password hash, so it logs in with the same demo
  // password without another slow hash; if the owner is not found, the hash is empty.
  const auth::User luca{.email = "luca.rossi@barcentrale.test",
                        .display_name = "Luca Rossi",
                        .password_hash = owner ? owner->password_hash : std::string()};
  // The user must exist before its two memberships and the employee link, which all refer to its
  // id.
  const auto luca_id = auth::create_user(context.db, luca, context.now);
  auth::add_membership(context.db, luca_id, context.company("bar"), "staff", context.now);
  auth::add_membership(context.db, luca_id, context.company("lake"), "staff", context.now);
  // Binds the account to bar employee BC-002, the one with the second profile above.
  context.db.prepare("UPDATE employees SET user_id = ?1 WHERE id = ?2")
      .bind(1, luca_id)
      .bind(2, employee_coded(context, "bar", "BC-002"))
      .execute();
}

}  // namespace mirtel::demo
