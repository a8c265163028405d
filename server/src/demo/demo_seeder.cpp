/*
 * Runs the ordered seeding steps inside one exclusive transaction, once per database that has no
 * users. Each step reads keys that earlier steps left in the shared DemoContext. The order in
 * kSteps is therefore a dependency order, not just a grouping.
 */
#include "demo/demo_seeder.hpp"

#include <spdlog/spdlog.h>

#include <array>
#include <chrono>

#include "demo/demo_context.hpp"
#include "storage/transaction.hpp"

namespace mirtel::demo {
namespace {

using Step = void (*)(DemoContext&);

// Accounts, companies and locations come first because later steps look up their ids by key.
// Employees come before the steps that query them, such as news and employee records.
constexpr std::array<Step, 24> kSteps{
    seed_accounts,
    seed_companies,
    seed_memberships,
    seed_locations,
    seed_work_areas,
    seed_shift_templates,
    seed_lookups,
    seed_employees,
    seed_generated_employees,
    seed_notifications,
    // Shift planning
    seed_shift_types,
    seed_shifts,
    // Time clock
    seed_time_clock,
    seed_generated_sessions,
    // News
    seed_news,
    // Payments
    seed_bank_connections,
    seed_pay_data,
    seed_payments,
    seed_generated_payments,
    // Activities
    seed_activities,
    // Staff requests
    seed_staff_requests,
    seed_generated_requests,
    // Employee record
    seed_employee_records,
    seed_staff_documents,
};

bool has_accounts(storage::Connection& db) {
  auto query = db.prepare("SELECT EXISTS (SELECT 1 FROM users)");
  query.step();
  return query.boolean(0);
}

std::int64_t count_employees(storage::Connection& db) {
  auto query = db.prepare("SELECT COUNT(*) FROM employees");
  query.step();
  return query.integer(0);
}

}  // namespace

bool seed_demo(storage::Connection& db, const DemoOptions& options,
               const security::PasswordHasher& passwords, Millis now) {
  // The emptiness check runs inside the exclusive transaction, so two servers starting at once
  // cannot both see no users and seed twice.
  storage::Transaction transaction(db, storage::TransactionMode::kExclusive);
  if (has_accounts(db)) return false;
  const auto started = std::chrono::steady_clock::now();
  DemoContext context{db, options, passwords, now, {}, {}, {}, {}, {}};
  for (const auto step : kSteps) step(context);
  transaction.commit();
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - started);
  // The employee count is queried afresh because employees are not kept in the context maps; the
  // timing stops before this final query.
  spdlog::info("demo data seeded in {} ms: {} accounts, {} companies, {} locations, {} employees",
               elapsed.count(), context.users.size(), context.companies.size(),
               context.locations.size(), count_employees(db));
  return true;
}

}  // namespace mirtel::demo
