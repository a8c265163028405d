/*
 * Moves payment batches forward to match the state of their bank draft, through the engine's
 * apply_authorised and apply_executed. reconcile_batch does the work for one batch. refresh_batch
 * wraps it for one caller's request and adds a message when nothing moved. reconcile_in_flight
 * runs it over every candidate batch and stamps each polled company's bank connection.
 * bank_poll_job runs that sweep each minute and announces each batch that changed.
 */
#include "payments/reconcile.hpp"

#include <chrono>
#include <set>

#include "http/api_error.hpp"
#include "payments/bank_connection.hpp"
#include "payments/payment_codes.hpp"
#include "payments/simulated_bank.hpp"
#include "realtime/kinds.hpp"

namespace mirtel::payments {

bool reconcile_batch(storage::Connection& db, Batch& batch, Millis now) {
  // A batch that is not in flight has nothing to learn from the bank, so it is left untouched.
  if (!is_in_flight(batch.status)) return false;
  const auto draft = find_draft(db, batch.id);
  // A draft left from an earlier send no longer matches provider_draft_id and is ignored, so an
  // old outcome is never applied to a resent batch.
  if (!draft || draft->id != batch.provider_draft_id.value_or("")) return false;
  bool changed = false;
  const bool authorised = draft->state == "authorised" || draft->state == "executed";
  // An executed draft counts as authorised too. That lets a batch still awaiting action be taken
  // through both steps in one call when the bank did both between two looks.
  if (authorised && (batch.status == kAwaitingBankAction || batch.status == kAwaitingApproval)) {
    batch = apply_authorised(db, std::move(batch), now).batch;
    changed = true;
  }
  // This check reads the status that the authorised step may just have set, so the two ifs must
  // stay in this order.
  if (draft->state == "executed" && batch.status == kProcessing) {
    // The outcomes first: batch is moved into the call.
    auto outcomes = draft_outcomes(*draft, batch_items(db, batch.id));
    batch = apply_executed(db, std::move(batch), outcomes, now).batch;
    changed = true;
  }
  return changed;
}

Outcome refresh_batch(storage::Connection& db, const std::string& company_id,
                      const std::string& batch_id, Millis now) {
  auto batch = find_batch(db, company_id, batch_id);
  if (!batch) throw http::not_found("Lotto non trovato.");
  const bool changed = reconcile_batch(db, *batch, now);
  std::optional<std::string> message;
  // A batch still in draft is not waiting on the bank, so the message reports what the bank
  // connection lacks instead.
  if (batch->status == kDraft) {
    message = bank_not_ready_message(find_bank_connection(db, company_id));
  } else if (!changed && is_in_flight(batch->status)) {
    message =
        "La banca non ha ancora eseguito il lotto: autorizza la bozza nell’app Revolut "
        "Business.";
  }
  return {std::move(*batch), std::move(message)};
}

std::vector<Batch> reconcile_in_flight(storage::Connection& db, Millis now) {
  // Only batches whose draft is authorised or executed are worth a look. The join does not compare
  // draft ids; reconcile_batch does that.
  auto query = db.prepare(
      "SELECT b.id FROM payment_batches b JOIN bank_drafts d ON d.batch_id = b.id "
      "WHERE b.status IN ('awaiting_bank_action', 'awaiting_approval', 'processing', 'unknown') "
      "AND d.state IN ('authorised', 'executed') ORDER BY b.created_at, b.id");
  // The ids are collected before any batch is touched, and each batch is then read afresh by id. A
  // row gone by then is skipped.
  std::vector<std::string> ids;
  while (query.step()) ids.push_back(query.text(0));
  std::vector<Batch> changed;
  std::set<std::string> polled;
  for (const auto& id : ids) {
    auto batch = find_batch_by_id(db, id);
    if (!batch) continue;
    if (reconcile_batch(db, *batch, now)) changed.push_back(*batch);
    // A company is recorded as polled even when none of its batches changed. The set holds each
    // company once, so its connection is saved once per sweep.
    polled.insert(batch->company_id);
  }
  for (const auto& company_id : polled) {
    auto connection = find_bank_connection(db, company_id);
    connection.last_poll_at = now;
    save_bank_connection(db, connection, now);
  }
  return changed;
}

jobs::Job bank_poll_job() {
  return {.name = "reconcile bank transfers",
          .interval = std::chrono::minutes(1),
          .run = [](storage::Connection& db, Millis now, jobs::JobEvents& events) {
            // Each changed batch gives its own event, naming the company and the batch but no
            // employee.
            for (const auto& batch : reconcile_in_flight(db, now)) {
              events.emit({.kind = realtime::kinds::kPaymentChanged,
                           .company_id = batch.company_id,
                           .entity_id = batch.id});
            }
          }};
}

}  // namespace mirtel::payments
