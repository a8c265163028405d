#include "demo/demo_seeder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <set>

#include "people/employees.hpp"
#include "storage/migrations.hpp"
#include "storage/sqlite_connection.hpp"
#include "temp_dir.hpp"

namespace mirtel::demo {
namespace {

std::string lower(std::string text) {
  std::ranges::transform(text, text.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

bool text_contains(const nlohmann::json& value, const std::string& needle) {
  return value.is_string() && lower(value.get<std::string>()).find(needle) != std::string::npos;
}

class DemoSeederTest : public ::testing::Test {
 protected:
  DemoSeederTest() : db(dir.path() / "server.db") {
    storage::migrate(db, storage::embedded_migrations());
  }

  std::string company_id(const std::string& slug) {
    auto query = db.prepare("SELECT id FROM companies WHERE slug = ?1");
    query.bind(1, slug);
    EXPECT_TRUE(query.step());
    return query.text(0);
  }

  testing::TempDir dir;
  storage::SqliteConnection db;
  security::PasswordHasher passwords;
};

TEST_F(DemoSeederTest, SeedsOnceWithGeneratedEmployeesOnTop) {
  const DemoOptions options{.password = "demo-password", .employees = 60};
  ASSERT_TRUE(seed_demo(db, options, passwords, 1'700'000'000'000));
  EXPECT_FALSE(seed_demo(db, options, passwords, 1'700'000'000'000));

  const auto bar = people::employees_json(db, company_id("bar-centrale"));
  const auto generated = std::ranges::count_if(bar, [](const nlohmann::json& employee) {
    return employee["employeeCode"].get<std::string>().starts_with("GEN-");
  });
  EXPECT_EQ(generated, 60);
  std::set<std::string> states;
  std::set<bool> pins;
  std::set<std::size_t> store_counts;
  for (const auto& employee : bar) {
    states.insert(employee["status"].get<std::string>());
    pins.insert(employee["hasPin"].get<bool>());
    store_counts.insert(employee["storeIds"].size());
    EXPECT_EQ(employee["storeIds"].size(), employee["storeNames"].size());
  }
  EXPECT_EQ(states, (std::set<std::string>{"active", "archived", "suspended"}));
  EXPECT_EQ(pins, (std::set<bool>{false, true}));
  EXPECT_TRUE(store_counts.contains(0) && store_counts.contains(1) && store_counts.contains(3));
}

// The directory's search looks at code, names, e-mail, job title and
// location names: the demo must hold an active employee found by "mi" only
// through a location named Milano.
TEST_F(DemoSeederTest, HasAnEmployeeFoundOnlyThroughALocationNamedMilano) {
  ASSERT_TRUE(seed_demo(db, {}, passwords, 1'700'000'000'000));
  const auto bar = people::employees_json(db, company_id("bar-centrale"));
  const auto only_by_location = std::ranges::find_if(bar, [](const nlohmann::json& employee) {
    for (const auto* key : {"employeeCode", "firstName", "lastName", "email", "jobTitle"}) {
      if (text_contains(employee[key], "mi")) return false;
    }
    return employee["status"] == "active" &&
           std::ranges::any_of(employee["storeNames"], [](const nlohmann::json& name) {
             return text_contains(name, "milano");
           });
  });
  EXPECT_NE(only_by_location, bar.end());
}

// The plan is the week the company is living in: on Sunday 13 December 2026
// at 23:30 UTC it is already Monday the 14th in Rome, so the shifts start on
// the 14th, not on the Monday before.
TEST_F(DemoSeederTest, PlansTheWeekOfTheCompanysOwnDate) {
  constexpr Millis kSundayLateUtc = 1'797'204'600'000;  // 2026-12-13T23:30:00Z
  ASSERT_TRUE(seed_demo(db, {}, passwords, kSundayLateUtc));
  auto query = db.prepare("SELECT min(shift_date), max(shift_date) FROM shifts");
  ASSERT_TRUE(query.step());
  EXPECT_EQ(query.text(0), "2026-12-14");
  EXPECT_EQ(query.text(1), "2026-12-18");
}

}  // namespace
}  // namespace mirtel::demo
