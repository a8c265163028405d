#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/clock.hpp"
#include "payments/batches.hpp"
#include "storage/connection.hpp"

// The payment engine: the one place that sets the status and totals of
// batches and items, writes their audit trail and the ledger entries of the
// employee payments they execute. It has no HTTP of its own; refusals throw
// http::ApiError (404 unknown batch, 409 an action the status does not allow,
// 422 a batch it cannot make).
namespace mirtel::payments {

// One payment of a batch to make.
struct NewItem {
  std::string beneficiary_name;
  std::optional<std::string> iban;  // normalised
  std::optional<std::string> bic;
  std::optional<std::string> address_line1;
  std::optional<std::string> address_line2;
  std::optional<std::string> city;
  std::optional<std::string> postal_code;
  std::optional<std::string> country;
  std::int64_t amount_cents = 0;
  std::optional<std::string> reference;
  std::optional<std::string> employee_id;   // employee payments
  std::optional<std::string> payment_type;  // employee payments
  std::optional<std::string> supplier_invoice_id;
};

struct NewBatch {
  std::string domain;   // supplier, misc or employee
  std::string channel;  // bank or cash
  std::string title;
  std::optional<std::string> reference;  // the batch's own reference; made up when absent
  std::optional<std::string> period;     // YYYY-MM
  std::optional<std::string> notes;
  std::optional<std::string> created_by;  // user id
  std::optional<std::string> second_approver_email;
  std::optional<std::string> second_approver_user_id;
  std::vector<NewItem> items;
};

// Who made a change: a user (named) or the bank.
struct Actor {
  std::string kind = "user";  // user, bank or system
  std::optional<std::string> user_id;

  static Actor user(std::string id) { return {"user", std::move(id)}; }
  static Actor bank() { return {"bank", std::nullopt}; }
  static Actor system() { return {"system", std::nullopt}; }
};

// A batch after an action, with the server's explanation when there is one
// (why it was not sent, what to do next).
struct Outcome {
  Batch batch;
  std::optional<std::string> message;
};

// What the bank reports of one transfer once it executed the batch.
struct ItemOutcome {
  std::string item_id;
  bool paid = false;
  std::optional<std::string> provider_transaction_id;
  std::optional<std::string> payment_reference;
  std::optional<std::string> failure_message;
};

// A new batch in draft with its items; at least one item, every amount
// above 0.
Batch create_batch(storage::Connection& db, const std::string& company_id, const NewBatch& request,
                   Millis now);
// An employee cash batch, paid at once: items paid, one ledger entry each.
Batch record_cash_batch(storage::Connection& db, const std::string& company_id,
                        const NewBatch& request, Millis now);

// Sends a draft to the bank: without a ready bank connection it stays in
// draft and the message says why; otherwise the bank gets a transfer draft
// and the batch awaits its authorisation there.
Outcome submit_batch(storage::Connection& db, const std::string& company_id,
                     const std::string& batch_id, const Actor& actor, Millis now);
// Withdraws a draft.
Outcome cancel_batch(storage::Connection& db, const std::string& company_id,
                     const std::string& batch_id, const Actor& actor, Millis now);
// Records that the draft was refused at the bank (a batch in flight).
Outcome reject_batch(storage::Connection& db, const std::string& company_id,
                     const std::string& batch_id, const std::string& reason, const Actor& actor,
                     Millis now);

// The bank's outcomes. An administrator authorised the draft: the batch is
// processing (from awaiting_bank_action or awaiting_approval).
Outcome apply_authorised(storage::Connection& db, Batch batch, Millis now);
// The bank executed a processing batch: items paid or failed as reported
// (an item the report leaves out counts as failed), the batch paid, partially
// paid or failed, and a ledger entry for each paid employee item.
Outcome apply_executed(storage::Connection& db, Batch batch,
                       const std::vector<ItemOutcome>& outcomes, Millis now);

}  // namespace mirtel::payments
