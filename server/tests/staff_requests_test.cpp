#include "requests/staff_requests.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "common/json_values.hpp"
#include "storage/migrations.hpp"
#include "storage/sqlite_connection.hpp"
#include "temp_dir.hpp"

namespace mirtel::requests {
namespace {

// 2026-03-02T00:00:00Z
constexpr Millis kBase = 1772409600000;

class StaffRequestList : public ::testing::Test {
 protected:
  StaffRequestList() : db(dir.path() / "server.db") {
    storage::migrate(db, storage::embedded_migrations());
    db.execute_fixed(
        "INSERT INTO companies (id, slug, name, created_at) VALUES ('c1', 'c1', 'C', 0), "
        "('c2', 'c2', 'D', 0)");
    db.execute_fixed(
        "INSERT INTO employees (id, company_id, employee_code, first_name, last_name, "
        "created_at, updated_at) VALUES ('e1', 'c1', 'E1', 'Anna', 'Neri', 0, 0), "
        "('e2', 'c1', 'E\"2\\', 'Zoë', 'O''Neil', 0, 0), ('e3', 'c1', '', '', 'Solo', 0, 0), "
        "('e4', 'c2', 'X', 'Altra', 'Azienda', 0, 0)");
  }

  StaffRequest add(const std::string& company, const std::string& employee, std::string reason,
                   Millis at) {
    StaffRequest request{.company_id = company,
                         .employee_id = employee,
                         .request_type = "other",
                         .reason = std::move(reason)};
    insert_request(db, request, at);
    return request;
  }

  // The list as the JSON library writes it from records, beyond ASCII escaped.
  std::string tree_text(const std::optional<std::string>& status, std::optional<Millis> from,
                        std::optional<Millis> to) {
    return json_list(list_requests(db, "c1", status, from, to), request_json)
        .dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
  }

  mirtel::testing::TempDir dir;
  storage::SqliteConnection db;
};

TEST_F(StaffRequestList, TextIsTheTreesAnswerByteForByteAndAsciiOnly) {
  StaffRequest full{.company_id = "c1",
                    .employee_id = "e2",
                    .request_type = "advance",
                    .reason = "Acconto per l’affitto \"urgente\"\n\t\x01 🙂 \xff fine",
                    .start_date = "2026-03-10",
                    .end_date = "2026-03-12",
                    .amount_cents = 25000,
                    .overtime_minutes = 0};
  insert_request(db, full, kBase + kHour);
  db.prepare(
        "UPDATE staff_requests SET status = 'approved', review_note = ?2, reviewed_by_name = ?3, "
        "reviewed_at = ?4 WHERE id = ?1")
      .bind(1, full.id)
      .bind(2, "Va bene, però\r\nnon più di così.")
      .bind(3, "Osvaldo Titolare")
      .bind(4, kBase + 2 * kHour)
      .execute();
  add("c1", "e1", "Due alla stessa ora", kBase);
  add("c1", "e3", "Nome solo", kBase);
  add("c1", "e1", "Prima del periodo", kBase - kDay);
  add("c2", "e4", "Di un'altra azienda", kBase);
  db.execute_fixed(
      "UPDATE staff_requests SET overtime_minutes = 125, message_count = 3 "
      "WHERE reason = 'Nome solo'");

  struct Case {
    std::optional<std::string> status;
    std::optional<Millis> from;
    std::optional<Millis> to;
    std::size_t count;
  };
  for (const auto& c :
       {Case{std::nullopt, std::nullopt, std::nullopt, 4},
        Case{"approved", std::nullopt, std::nullopt, 1}, Case{"pending", kBase, kBase + kDay, 2},
        Case{"cancelled", std::nullopt, std::nullopt, 0}}) {
    const auto text = requests_json_text(db, "c1", c.status, c.from, c.to);
    EXPECT_EQ(text, tree_text(c.status, c.from, c.to)) << c.status.value_or("all");
    EXPECT_TRUE(
        std::ranges::all_of(text, [](char ch) { return static_cast<unsigned char>(ch) < 0x80; }));
    EXPECT_EQ(nlohmann::json::parse(text).size(), c.count);
  }

  const auto list =
      nlohmann::json::parse(requests_json_text(db, "c1", std::nullopt, std::nullopt, std::nullopt));
  EXPECT_EQ(list[0]["employeeName"], "Zoë O'Neil");  // newest first
  EXPECT_EQ(list[0]["reviewNote"], "Va bene, però\r\nnon più di così.");
  EXPECT_EQ(list[0]["employeeCode"], "E\"2\\");
  const auto solo = std::ranges::find(list, "Nome solo", [](const auto& r) { return r["reason"]; });
  ASSERT_NE(solo, list.end());
  EXPECT_EQ((*solo)["employeeName"], "Solo");
  EXPECT_EQ((*solo)["overtimeMinutes"], 125);
}

}  // namespace
}  // namespace mirtel::requests
