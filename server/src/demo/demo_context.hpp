#pragma once

#include <map>
#include <string>
#include <string_view>

#include "common/clock.hpp"
#include "demo/demo_seeder.hpp"
#include "security/password_hasher.hpp"
#include "storage/connection.hpp"

namespace mirtel::demo {

// Shared by the seeding steps: each step finds the records of earlier steps
// by their demo key ("owner", "bar", "bar-stazione", …).
struct DemoContext {
  static constexpr std::string_view kDemoPin = "1234";  // of every employee with a PIN

  storage::Connection& db;
  const DemoOptions& options;
  const security::PasswordHasher& passwords;
  Millis now;

  std::map<std::string, std::string> users;       // key → user id
  std::map<std::string, std::string> companies;   // key → company id
  std::map<std::string, std::string> locations;   // key → location id
  std::map<std::string, std::string> work_areas;  // "location key/CODE" → work area id
  std::string demo_pin_hash;                      // see pin_hash()

  const std::string& user(const std::string& key) const { return users.at(key); }
  const std::string& company(const std::string& key) const { return companies.at(key); }
  const std::string& location(const std::string& key) const { return locations.at(key); }

  // The salted hash of the demo PIN, made on first use and shared: the hash
  // is deliberately slow.
  const std::string& pin_hash() {
    if (demo_pin_hash.empty()) demo_pin_hash = passwords.hash(kDemoPin);
    return demo_pin_hash;
  }
};

// The steps, in the order they run. A later feature adds its own step file
// and one line to the list in demo_seeder.cpp.
void seed_accounts(DemoContext& context);
void seed_companies(DemoContext& context);
void seed_memberships(DemoContext& context);
void seed_locations(DemoContext& context);
void seed_work_areas(DemoContext& context);
void seed_shift_templates(DemoContext& context);
void seed_lookups(DemoContext& context);
void seed_employees(DemoContext& context);
void seed_generated_employees(DemoContext& context);
void seed_notifications(DemoContext& context);
void seed_shift_types(DemoContext& context);
void seed_shifts(DemoContext& context);
void seed_time_clock(DemoContext& context);
void seed_generated_sessions(DemoContext& context);
void seed_news(DemoContext& context);
void seed_bank_connections(DemoContext& context);
void seed_pay_data(DemoContext& context);
void seed_payments(DemoContext& context);
void seed_generated_payments(DemoContext& context);
void seed_activities(DemoContext& context);
void seed_staff_requests(DemoContext& context);
void seed_generated_requests(DemoContext& context);
void seed_employee_records(DemoContext& context);
void seed_staff_documents(DemoContext& context);

}  // namespace mirtel::demo
