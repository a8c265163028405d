/*
 * Drives payment batches through their lifecycle on a migrated SQLite database with one company,
 * one user and three employees. The PaymentStore fixture saves a ready sandbox bank connection and
 * builds three-item employee batches, and run applies one user action or bank outcome to a batch.
 * The table-driven test checks batch status, item statuses, audit trail and ledger after each
 * sequence, including steps refused with 409. Other tests cover the ledger columns, submitting
 * without a ready bank, cash batches, malformed or foreign requests, bank actions picked up by
 * reconcile_in_flight, and a rejected batch the bank later authorises.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "http/api_error.hpp"
#include "payments/bank_connection.hpp"
#include "payments/engine.hpp"
#include "payments/reconcile.hpp"
#include "payments/simulated_bank.hpp"
#include "storage/migrations.hpp"
#include "storage/sqlite_connection.hpp"
#include "temp_dir.hpp"

namespace mirtel::payments {
namespace {

// 2026-03-31T22:30:00Z: already 1 April in Rome.
constexpr Millis kNow = 1774996200000;

// What happens to a batch, in order: the user's actions and the bank's outcomes.
enum class Op { kSubmit, kCancel, kReject, kAuthorise, kExecute };

// One entry of a sequence; failed is read only for kExecute.
struct Step {
  Op op;
  std::vector<int> failed = {};  // kExecute: positions of the transfers that fail
};

// The expected end state after applying steps to a new batch; ledger_cents is compared with the
// batch's paid_cents and with the ledger sum.
struct EngineCase {
  const char* name;
  std::vector<Step> steps;
  int refused = 0;  // the last step's refusal status, 0 when accepted
  std::string status;
  std::vector<std::string> item_statuses;
  std::vector<std::string> audit;  // actions, oldest first
  std::int64_t ledger_cents = 0;   // sum of the ledger entries written
  std::int64_t ledger_entries = 0;
};

const std::vector<std::string> kAllDraft{"draft", "draft", "draft"};
const std::vector<std::string> kAllWaiting{"awaiting_bank_action", "awaiting_bank_action",
                                           "awaiting_bank_action"};
const std::vector<std::string> kAllProcessing{"processing", "processing", "processing"};
const std::vector<std::string> kAllPaid{"paid", "paid", "paid"};
const std::vector<std::string> kAllRejected{"rejected", "rejected", "rejected"};

const Step kSubmitStep{Op::kSubmit};
const Step kAuthoriseStep{Op::kAuthorise};
const Step kCancelStep{Op::kCancel};
const Step kRejectStep{Op::kReject};
// Builds an execute step whose failed list holds item positions, counted from 0.
Step execute(std::vector<int> failed = {}) { return {Op::kExecute, std::move(failed)}; }

// The batch pays three employees 1.00, 2.00 and 3.00.
const std::vector<EngineCase> kCases{
    {"submitted", {kSubmitStep}, 0, "awaiting_bank_action", kAllWaiting, {"created", "submitted"}},
    {"authorised",
     {kSubmitStep, kAuthoriseStep},
     0,
     "processing",
     kAllProcessing,
     {"created", "submitted", "authorised"}},
    {"executed in full",
     {kSubmitStep, kAuthoriseStep, execute()},
     0,
     "paid",
     kAllPaid,
     {"created", "submitted", "authorised", "executed"},
     600,
     3},
    {"executed in part",
     {kSubmitStep, kAuthoriseStep, execute({1})},
     0,
     "partially_paid",
     {"paid", "failed", "paid"},
     {"created", "submitted", "authorised", "executed"},
     400,
     2},
    {"every transfer failed",
     {kSubmitStep, kAuthoriseStep, execute({0, 1, 2})},
     0,
     "failed",
     {"failed", "failed", "failed"},
     {"created", "submitted", "authorised", "executed"}},
    {"draft cancelled",
     {kCancelStep},
     0,
     "cancelled",
     {"cancelled", "cancelled", "cancelled"},
     {"created", "cancelled"}},
    {"rejected while awaiting the bank",
     {kSubmitStep, kRejectStep},
     0,
     "rejected",
     kAllRejected,
     {"created", "submitted", "rejected"}},
    {"rejected while processing",
     {kSubmitStep, kAuthoriseStep, kRejectStep},
     0,
     "rejected",
     kAllRejected,
     {"created", "submitted", "authorised", "rejected"}},
    // Outcomes and actions in a status that does not allow them
    {"authorised before it was sent", {kAuthoriseStep}, 409, "draft", kAllDraft, {"created"}},
    {"executed before it was authorised",
     {kSubmitStep, execute()},
     409,
     "awaiting_bank_action",
     kAllWaiting,
     {"created", "submitted"}},
    {"executed twice",
     {kSubmitStep, kAuthoriseStep, execute(), execute()},
     409,
     "paid",
     kAllPaid,
     {"created", "submitted", "authorised", "executed"},
     600,
     3},
    {"authorised after execution",
     {kSubmitStep, kAuthoriseStep, execute({2}), kAuthoriseStep},
     409,
     "partially_paid",
     {"paid", "paid", "failed"},
     {"created", "submitted", "authorised", "executed"},
     300,
     2},
    {"sent twice",
     {kSubmitStep, kSubmitStep},
     409,
     "awaiting_bank_action",
     kAllWaiting,
     {"created", "submitted"}},
    {"cancelled once sent",
     {kSubmitStep, kCancelStep},
     409,
     "awaiting_bank_action",
     kAllWaiting,
     {"created", "submitted"}},
    {"rejected as a draft", {kRejectStep}, 409, "draft", kAllDraft, {"created"}},
    {"rejected once paid",
     {kSubmitStep, kAuthoriseStep, execute(), kRejectStep},
     409,
     "paid",
     kAllPaid,
     {"created", "submitted", "authorised", "executed"},
     600,
     3},
};

class PaymentStore : public ::testing::Test {
 protected:
  PaymentStore() : db(dir.path() / "server.db") {
    storage::migrate(db, storage::embedded_migrations());
    db.execute_fixed(
        "INSERT INTO companies (id, slug, name, created_at) VALUES ('c1', 'c1', 'C', 0)");
    db.execute_fixed(
        "INSERT INTO users (id, email, display_name, password_hash, created_at) "
        "VALUES ('u1', 'a@example.test', 'A', 'x', 0)");
    // Employees e0 to e2 belong to c1 so batch items can refer to them.
    for (const auto* id : {"e0", "e1", "e2"}) {
      db.prepare(
            "INSERT INTO employees (id, company_id, employee_code, first_name, last_name, "
            "created_at, updated_at) VALUES (?1, 'c1', ?1, 'Anna', 'Neri', 0, 0)")
          .bind(1, id)
          .execute();
    }
    // Each test starts from a ready sandbox connection with a webhook; configure_bank(false) saves
    // it again without one.
    configure_bank(true);
  }

  void configure_bank(bool webhook) {
    save_bank_connection(db,
                         {.company_id = "c1",
                          .configured = true,
                          .mode = "sandbox",
                          .source_account_configured = true,
                          .webhook_configured = webhook},
                         kNow);
  }

  // Item i pays (i + 1) × 100 cents to employee e<i>, so the batch totals 600 cents, and failing
  // position 1 leaves 100 + 300 = 400 paid.
  NewBatch employee_batch(std::string channel) {
    NewBatch batch{.domain = "employee",
                   .channel = std::move(channel),
                   .title = "Busta paga mensile 2026-03",
                   .period = "2026-03",
                   .created_by = "u1"};
    for (int i = 0; i < 3; ++i) {
      batch.items.push_back({.beneficiary_name = "Anna Neri",
                             .iban = "IT60X0542811101000000123456",
                             .amount_cents = (i + 1) * 100,
                             .reference = "Marzo",
                             .employee_id = "e" + std::to_string(i),
                             .payment_type = "salary"});
    }
    return batch;
  }

  void run(const Step& step, const std::string& batch_id) {
    const auto actor = Actor::user("u1");
    // The batch is loaded before the step so apply_authorised and apply_executed receive its
    // stored state; submit, cancel and reject go by id.
    auto batch = *find_batch(db, "c1", batch_id);
    switch (step.op) {
      case Op::kSubmit:
        submit_batch(db, "c1", batch_id, actor, kNow);
        break;
      case Op::kCancel:
        cancel_batch(db, "c1", batch_id, actor, kNow);
        break;
      case Op::kReject:
        reject_batch(db, "c1", batch_id, "Rifiutato dall’amministratore", actor, kNow);
        break;
      // The bank's outcomes are applied directly to the loaded batch, with no call to the bank.
      case Op::kAuthorise:
        apply_authorised(db, batch, kNow);
        break;
      case Op::kExecute: {
        std::vector<ItemOutcome> outcomes;
        for (const auto& item : batch_items(db, batch_id)) {
          // An item fails when its position is listed in step.failed; every other item is paid.
          const bool failed = std::ranges::find(step.failed, item.position) != step.failed.end();
          // Ids and references are derived from the item, so the ledger test can recognise them:
          // position 1 gives REF-1.
          outcomes.push_back({.item_id = item.id,
                              .paid = !failed,
                              .provider_transaction_id = "tx-" + item.id,
                              .payment_reference = "REF-" + std::to_string(item.position)});
        }
        apply_executed(db, batch, outcomes, kNow);
        break;
      }
    }
  }

  std::vector<std::string> item_statuses(const std::string& batch_id) {
    std::vector<std::string> statuses;
    for (const auto& item : batch_items(db, batch_id)) statuses.push_back(item.status);
    return statuses;
  }
  std::vector<std::string> audit_actions(const std::string& batch_id) {
    std::vector<std::string> actions;
    for (const auto& entry : batch_audit(db, batch_id)) actions.push_back(entry.action);
    return actions;
  }
  // Runs a query and returns the integer in the first column of its first row, such as a COUNT or
  // SUM.
  std::int64_t number(const std::string& sql) {
    auto query = db.prepare(sql);
    query.step();
    return query.integer(0);
  }

  // dir is declared before db so the directory exists when the constructor builds db from
  // dir.path().
  mirtel::testing::TempDir dir;
  storage::SqliteConnection db;
};

TEST_F(PaymentStore, BatchLifeByStatusAndBankOutcome) {
  for (const auto& test : kCases) {
    SCOPED_TRACE(test.name);
    // All cases share one database, so the ledger is emptied for each; earlier batches remain, but
    // each case creates and inspects its own.
    db.execute_fixed("DELETE FROM payment_ledger");
    const auto batch_id = create_batch(db, "c1", employee_batch("bank"), kNow).id;
    for (std::size_t i = 0; i < test.steps.size(); ++i) {
      const bool last = i + 1 == test.steps.size();
      // Only the last step of a case may be refused; an exception from an earlier step fails the
      // test.
      if (last && test.refused != 0) {
        try {
          run(test.steps[i], batch_id);
          ADD_FAILURE() << "the last step was accepted";
        } catch (const http::ApiError& error) {
          EXPECT_EQ(error.status(), test.refused);
        }
      } else {
        run(test.steps[i], batch_id);
      }
    }
    const auto batch = *find_batch(db, "c1", batch_id);
    EXPECT_EQ(batch.status, test.status);
    EXPECT_EQ(item_statuses(batch_id), test.item_statuses);
    EXPECT_EQ(audit_actions(batch_id), test.audit);
    // paid_cents must equal the ledger sum, and a refused step leaves both as they were: executed
    // twice still shows 600 cents in 3 entries.
    EXPECT_EQ(batch.paid_cents, test.ledger_cents);
    EXPECT_EQ(number("SELECT COUNT(*) FROM payment_ledger"), test.ledger_entries);
    EXPECT_EQ(number("SELECT COALESCE(SUM(amount_cents), 0) FROM payment_ledger"),
              test.ledger_cents);
  }
}

TEST_F(PaymentStore, ExecutedEmployeeTransfersEnterTheLedgerWithTheBankReferences) {
  const auto batch_id = create_batch(db, "c1", employee_batch("bank"), kNow).id;
  run(kSubmitStep, batch_id);
  run(kAuthoriseStep, batch_id);
  // Position 0 fails, so the ledger holds entries for e1 and e2 only, read in employee_id order.
  run(execute({0}), batch_id);
  auto query = db.prepare(
      "SELECT employee_id, method, payment_type, period, amount_cents, reference, "
      "payment_reference, provider_transaction_id, paid_on, source, batch_id FROM payment_ledger "
      "ORDER BY employee_id");
  ASSERT_TRUE(query.step());
  EXPECT_EQ(query.text(0), "e1");
  EXPECT_EQ(query.text(1), "bank");
  EXPECT_EQ(query.text(2), "salary");
  EXPECT_EQ(query.text(3), "2026-03");
  EXPECT_EQ(query.integer(4), 200);
  EXPECT_EQ(query.text(5), "Marzo");
  EXPECT_EQ(query.text(6), "REF-1");
  EXPECT_TRUE(query.text(7).starts_with("tx-"));
  EXPECT_EQ(query.text(8), "2026-04-01");  // the company's day in Rome
  EXPECT_EQ(query.text(9), "employee_payment");
  EXPECT_EQ(query.text(10), batch_id);
  ASSERT_TRUE(query.step());
  EXPECT_EQ(query.text(0), "e2");
  EXPECT_FALSE(query.step());
  // The failed item gets no ledger entry but does carry a failure message.
  const auto items = batch_items(db, batch_id);
  EXPECT_EQ(items[0].status, "failed");
  EXPECT_TRUE(items[0].failure_message.has_value());
}

TEST_F(PaymentStore, WithoutAReadyBankASubmittedBatchStaysADraftAndSaysWhy) {
  struct NotReady {
    const char* name;
    BankConnection connection;
  };
  // Each case overwrites the connection saved by the fixture; submitting then keeps the batch a
  // draft, with a message mentioning bozza and no bank-side draft.
  const std::vector<NotReady> cases{
      {"never configured", {.company_id = "c1"}},
      {"switched off", {.company_id = "c1", .configured = true, .mode = "off"}},
      {"with issues",
       {.company_id = "c1", .configured = true, .mode = "sandbox", .issues = {"Manca il conto"}}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    save_bank_connection(db, test.connection, kNow);
    const auto batch_id = create_batch(db, "c1", employee_batch("bank"), kNow).id;
    const auto outcome = submit_batch(db, "c1", batch_id, Actor::user("u1"), kNow);
    EXPECT_EQ(outcome.batch.status, "draft");
    ASSERT_TRUE(outcome.message.has_value());
    EXPECT_NE(outcome.message->find("bozza"), std::string::npos);
    EXPECT_EQ(find_batch(db, "c1", batch_id)->status, "draft");
    EXPECT_FALSE(find_draft(db, batch_id).has_value());
  }
}

TEST_F(PaymentStore, ACashBatchIsPaidAtOnceWithItsLedgerEntries) {
  // record_cash_batch needs no submission: the items are paid at once and recorded in the ledger
  // with method cash.
  const auto batch = record_cash_batch(db, "c1", employee_batch("cash"), kNow);
  EXPECT_EQ(batch.status, "paid");
  EXPECT_EQ(batch.total_cents, 600);
  EXPECT_EQ(item_statuses(batch.id), kAllPaid);
  EXPECT_EQ(audit_actions(batch.id), (std::vector<std::string>{"created", "recorded_cash"}));
  EXPECT_EQ(number("SELECT COUNT(*) FROM payment_ledger WHERE method = 'cash'"), 3);
  // Cash is never sent to the bank.
  EXPECT_THROW(submit_batch(db, "c1", batch.id, Actor::user("u1"), kNow), http::ApiError);
}

TEST_F(PaymentStore, MalformedBatchesAreRefusedAndWriteNothing) {
  auto empty = employee_batch("bank");
  empty.items.clear();
  auto zero = employee_batch("bank");
  zero.items[2].amount_cents = 0;
  // Both requests, one with no items and one with a zero amount, are refused; the count of 1 below
  // shows neither wrote a batch.
  for (const auto& request : {empty, zero}) {
    EXPECT_THROW(create_batch(db, "c1", request, kNow), http::ApiError);
  }
  // Another company's batch is unknown here.
  const auto batch_id = create_batch(db, "c1", employee_batch("bank"), kNow).id;
  db.execute_fixed(
      "INSERT INTO companies (id, slug, name, created_at) VALUES ('c2', 'c2', 'D', 0)");
  // c2 exists but does not own the batch, so submitting it under c2 is refused.
  EXPECT_THROW(submit_batch(db, "c2", batch_id, Actor::user("u1"), kNow), http::ApiError);
  EXPECT_EQ(number("SELECT COUNT(*) FROM payment_batches"), 1);
}

// The bank's side: what it does reaches the batch by webhook or by the poll,
// both steps at once when both happened since the last look, and only once.
TEST_F(PaymentStore, ThePollAppliesWhatTheBankDidOnce) {
  // The connection is saved again without a webhook, so the bank-side steps below reach the batch
  // only when reconcile_in_flight runs.
  configure_bank(false);
  const auto batch_id = create_batch(db, "c1", employee_batch("bank"), kNow).id;
  submit_batch(db, "c1", batch_id, Actor::user("u1"), kNow);
  // Submitting to a ready connection creates the bank-side draft that the steps below act on.
  auto draft = *find_draft(db, batch_id);
  EXPECT_THROW(execute_draft(db, draft, {}, kNow), http::ApiError);  // not authorised yet
  authorise_draft(db, draft, kNow);
  const auto items = batch_items(db, batch_id);
  EXPECT_THROW(execute_draft(db, draft, {"not-an-item"}, kNow), http::ApiError);
  // Naming items[1] leaves two ledger entries after the poll, so the listed ids are the transfers
  // that fail.
  execute_draft(db, draft, {items[1].id}, kNow);
  EXPECT_EQ(find_batch(db, "c1", batch_id)->status, "awaiting_bank_action");

  // One poll applies both the authorisation and the execution, so the audit gains both actions at
  // once and the batch becomes partially_paid.
  const auto changed = reconcile_in_flight(db, kNow);
  ASSERT_EQ(changed.size(), 1U);
  EXPECT_EQ(changed[0].status, "partially_paid");
  EXPECT_EQ(audit_actions(batch_id),
            (std::vector<std::string>{"created", "submitted", "authorised", "executed"}));
  EXPECT_EQ(number("SELECT COUNT(*) FROM payment_ledger"), 2);
  EXPECT_TRUE(find_bank_connection(db, "c1").last_poll_at.has_value());

  // A second poll finds nothing new and writes no further ledger entries, and refresh_batch keeps
  // the status.
  EXPECT_TRUE(reconcile_in_flight(db, kNow).empty());
  EXPECT_EQ(number("SELECT COUNT(*) FROM payment_ledger"), 2);
  const auto refreshed = refresh_batch(db, "c1", batch_id, kNow);
  EXPECT_EQ(refreshed.batch.status, "partially_paid");
}

TEST_F(PaymentStore, ARejectedBatchIgnoresALaterBankAuthorisation) {
  const auto batch_id = create_batch(db, "c1", employee_batch("bank"), kNow).id;
  submit_batch(db, "c1", batch_id, Actor::user("u1"), kNow);
  reject_batch(db, "c1", batch_id, "Rifiutato dall’amministratore", Actor::user("u1"), kNow);
  auto draft = *find_draft(db, batch_id);
  // The bank can no longer authorise a rejected batch and the poll reports no change, so the
  // rejection and its reason stand.
  EXPECT_THROW(authorise_draft(db, draft, kNow), http::ApiError);
  EXPECT_TRUE(reconcile_in_flight(db, kNow).empty());
  const auto batch = *find_batch(db, "c1", batch_id);
  EXPECT_EQ(batch.status, "rejected");
  EXPECT_EQ(batch.failure_message, "Rifiutato dall’amministratore");
}

}  // namespace
}  // namespace mirtel::payments
