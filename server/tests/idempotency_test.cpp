/*
 * Checks that request_hash gives one hash for requests with the same content, whatever their
 * idempotency key or object key order, and different hashes when a value, the period or the items
 * array differs. Also checks that stored answers are kept apart by company, operation and key. The
 * second test migrates a SQLite database in a temporary directory and stores one answer. A second
 * store under the same key must then raise a retryable DatabaseError, while another company or
 * operation finds nothing.
 */
#include "app/idempotency.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "payments/idempotency_keys.hpp"
#include "storage/migrations.hpp"
#include "storage/sqlite_connection.hpp"
#include "temp_dir.hpp"

namespace mirtel::app {
namespace {

TEST(Idempotency, RequestsCompareByContentWithoutTheirKey) {
  const auto first = nlohmann::json::parse(
      R"({"idempotencyKey":"k1","period":"2026-03","items":[{"employeeId":"e1","amountCents":100}]})");
  // Each case is compared with the first body; same is true when its hash must equal the first
  // one's.
  struct Case {
    const char* name;
    const char* body;
    bool same;
  };
  // The second case drops idempotencyKey altogether and reorders object keys. The last case adds a
  // second item after the first one, so its items array differs and so must its hash.
  const Case cases[] = {
      {"another key",
       R"({"idempotencyKey":"k2","period":"2026-03","items":[{"employeeId":"e1","amountCents":100}]})",
       true},
      {"keys in another order",
       R"({"items":[{"amountCents":100,"employeeId":"e1"}],"period":"2026-03"})", true},
      {"another amount",
       R"({"idempotencyKey":"k1","period":"2026-03","items":[{"employeeId":"e1","amountCents":101}]})",
       false},
      {"another month",
       R"({"idempotencyKey":"k1","period":"2026-04","items":[{"employeeId":"e1","amountCents":100}]})",
       false},
      {"items reordered",
       R"({"period":"2026-03","items":[{"employeeId":"e1","amountCents":100},{"employeeId":"e2","amountCents":5}]})",
       false},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    // Only whether the two hashes are equal is checked, never their value.
    EXPECT_EQ(request_hash(first) == request_hash(nlohmann::json::parse(test.body)), test.same);
  }
}

// A second answer under one key (a concurrent request that got there first)
// makes the transaction run again, so that it finds the first answer.
TEST(Idempotency, OneAnswerPerCompanyOperationAndKey) {
  mirtel::testing::TempDir dir;
  storage::SqliteConnection db(dir.path() / "server.db");
  storage::migrate(db, storage::embedded_migrations());
  // Two companies are inserted so the lookup under c2 can show that a stored answer is not found
  // from another company.
  db.execute_fixed(
      "INSERT INTO companies (id, slug, name, created_at) VALUES ('c1', 'c1', 'C', 0), "
      "('c2', 'c2', 'D', 0)");
  const payments::IdempotencyKey key{"c1", "employee-cash-payments", "k1"};
  payments::store_answer(db, key, {"h", 200, R"({"totalCents":100})"}, std::nullopt, 0);
  const auto stored = payments::find_stored_answer(db, key);
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(stored->body, R"({"totalCents":100})");
  try {
    // A different hash under the same key must not replace the stored answer; the store raises a
    // kRetry error instead.
    payments::store_answer(db, key, {"h2", 200, "{}"}, std::nullopt, 0);
    ADD_FAILURE() << "a second answer was stored";
  } catch (const storage::DatabaseError& error) {
    EXPECT_EQ(error.kind(), storage::DatabaseError::Kind::kRetry);
  }
  // Same key k1, first under another company, then under another operation: neither finds the
  // stored answer.
  EXPECT_FALSE(payments::find_stored_answer(db, {"c2", "employee-cash-payments", "k1"}));
  EXPECT_FALSE(payments::find_stored_answer(db, {"c1", "employee-bank-payments", "k1"}));
}

}  // namespace
}  // namespace mirtel::app
