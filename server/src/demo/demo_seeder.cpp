#include "demo/demo_seeder.hpp"

#include <spdlog/spdlog.h>

#include <array>

#include "demo/demo_context.hpp"
#include "storage/transaction.hpp"

namespace mirtel::demo {
namespace {

using Step = void (*)(DemoContext&);

constexpr std::array<Step, 5> kSteps{
    seed_accounts, seed_companies, seed_memberships, seed_locations, seed_notifications,
};

bool has_accounts(storage::Connection& db) {
  auto query = db.prepare("SELECT EXISTS (SELECT 1 FROM users)");
  query.step();
  return query.boolean(0);
}

}  // namespace

bool seed_demo(storage::Connection& db, const DemoOptions& options,
               const security::PasswordHasher& passwords, Millis now) {
  storage::Transaction transaction(db, storage::TransactionMode::kWrite);
  if (has_accounts(db)) return false;
  DemoContext context{db, options, passwords, now, {}, {}, {}};
  for (const auto step : kSteps) step(context);
  transaction.commit();
  spdlog::info("demo data seeded: {} accounts, {} companies, {} locations", context.users.size(),
               context.companies.size(), context.locations.size());
  return true;
}

}  // namespace mirtel::demo
