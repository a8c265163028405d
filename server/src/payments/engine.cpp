/*
 * Moves payment batches through their statuses. create_batch writes a draft batch, its items in
 * request order and a "created" audit entry. record_cash_batch does the same for cash, then marks
 * the batch paid and writes ledger entries. submit_batch turns a draft bank batch into a bank
 * draft. cancel_batch and reject_batch take user decisions, and apply_authorised and
 * apply_executed take bank-reported steps. Each of these four state changes is allowed only from
 * given statuses and otherwise throws conflict. Uniform status changes go through move_batch,
 * which writes the batch, every one of its items and one audit entry.
 */
#include "payments/engine.hpp"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <unordered_map>

#include "common/ids.hpp"
#include "http/api_error.hpp"
#include "payments/bank_connection.hpp"
#include "payments/ledger.hpp"
#include "payments/payment_codes.hpp"
#include "payments/simulated_bank.hpp"

namespace mirtel::payments {
namespace {

// Takes the first eight characters of the id and upper-cases them. For example, an id
// "ab12cd34-..." gives "LOT-AB12CD34".
std::string made_up_reference(const std::string& batch_id) {
  std::string reference = "LOT-" + batch_id.substr(0, 8);
  std::ranges::transform(reference, reference.begin(),
                         [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return reference;
}

// find_batch is scoped by company, so another company's batch also answers 404.
Batch batch_or_404(storage::Connection& db, const std::string& company_id,
                   const std::string& batch_id) {
  auto batch = find_batch(db, company_id, batch_id);
  if (!batch) throw http::not_found("Lotto non trovato.");
  return *batch;
}

// Moves the batch and each of its items to `status` and records the step.
void move_batch(storage::Connection& db, Batch& batch, std::string_view status,
                const std::string& action, const Actor& actor, Millis now,
                const std::optional<std::string>& error = std::nullopt) {
  // The old status is kept before it is overwritten, so the audit entry can record both statuses.
  const auto old_status = batch.status;
  batch.status = std::string(status);
  batch.updated_at = now;
  update_batch(db, batch);
  // Every item of the batch gets the batch's new status, whatever status the item had before.
  db.prepare("UPDATE payment_items SET status = ?2, updated_at = ?3 WHERE batch_id = ?1")
      .bind(1, batch.id)
      .bind(2, status)
      .bind(3, now)
      .execute();
  append_audit(db, batch.company_id,
               {.batch_id = batch.id,
                .action = action,
                .old_status = old_status,
                .new_status = batch.status,
                .error_message = error,
                .actor = actor.kind,
                .actor_user_id = actor.user_id,
                .created_at = now});
}

// The ledger entry of an item paid at `now`, on the company's day `paid_on`.
LedgerEntry ledger_entry_of(const Batch& batch, const BatchItem& item, std::string_view method,
                            const std::string& paid_on, Millis now) {
  // This dereferences item.employee_id without a check. Both callers make sure it is present:
  // record_cash_batch checks every item, and apply_executed skips items without one. A missing
  // payment_type defaults to kSalary.
  return {.company_id = batch.company_id,
          .employee_id = *item.employee_id,
          .source = std::string(kSourceEmployeePayment),
          .source_kind = std::string(kKindManual),
          .method = std::string(method),
          .payment_type = item.payment_type.value_or(std::string(kSalary)),
          .period = batch.period,
          .amount_cents = item.amount_cents,
          .reference = item.reference,
          .batch_id = batch.id,
          .item_id = item.id,
          .paid_on = paid_on,
          .executed_at = now,
          .payment_reference = item.payment_reference,
          .provider_transaction_id = item.provider_transaction_id,
          .notes = batch.notes,
          .created_by = batch.created_by,
          .created_at = now};
}

void require_status(bool allowed, const std::string& refusal) {
  if (!allowed) throw http::conflict(refusal);
}

}  // namespace

Batch create_batch(storage::Connection& db, const std::string& company_id, const NewBatch& request,
                   Millis now) {
  // An unknown domain or channel is a logic_error, because these values come from the calling
  // code. An empty item list is refused as user input with 422.
  if (request.domain != kSupplier && request.domain != kMisc && request.domain != kEmployee) {
    throw std::logic_error("unknown batch domain " + request.domain);
  }
  if (request.channel != kBank && request.channel != kCash) {
    throw std::logic_error("unknown batch channel " + request.channel);
  }
  if (request.items.empty()) {
    throw http::unprocessable("Il lotto deve contenere almeno un pagamento.");
  }
  Batch batch{.id = new_id(),
              .company_id = company_id,
              .domain = request.domain,
              .channel = request.channel,
              .status = std::string(kDraft),
              .title = request.title,
              .period = request.period,
              .notes = request.notes,
              .created_by = request.created_by,
              .second_approver_email = request.second_approver_email,
              .second_approver_user_id = request.second_approver_user_id,
              .created_at = now,
              .updated_at = now};
  // Without a given reference, the batch gets one derived from its new id.
  batch.reference = request.reference.value_or(made_up_reference(batch.id));
  for (const auto& item : request.items) {
    // Every amount is checked, and the total summed, before insert_batch. A non-positive amount
    // therefore leaves nothing written.
    if (item.amount_cents <= 0) {
      throw http::unprocessable("Tutti gli importi devono essere maggiori di zero.");
    }
    batch.total_cents += item.amount_cents;
  }
  batch.item_count = static_cast<std::int64_t>(request.items.size());
  insert_batch(db, batch);
  std::int64_t position = 0;
  // Positions start at 0 and follow the request's order of items.
  for (const auto& item : request.items) {
    insert_item(db,
                {.id = new_id(),
                 .batch_id = batch.id,
                 .company_id = company_id,
                 .position = position++,
                 .status = std::string(kDraft),
                 .beneficiary_name = item.beneficiary_name,
                 .iban = item.iban,
                 .bic = item.bic,
                 .address_line1 = item.address_line1,
                 .address_line2 = item.address_line2,
                 .city = item.city,
                 .postal_code = item.postal_code,
                 .country = item.country,
                 .amount_cents = item.amount_cents,
                 .reference = item.reference,
                 .employee_id = item.employee_id,
                 .payment_type = item.payment_type,
                 .supplier_invoice_id = item.supplier_invoice_id},
                now);
  }
  // The creation entry's actor is "user" when the request names its creator and "system"
  // otherwise.
  append_audit(db, company_id,
               {.batch_id = batch.id,
                .action = "created",
                .new_status = batch.status,
                .actor = request.created_by ? "user" : "system",
                .actor_user_id = request.created_by,
                .created_at = now});
  return batch;
}

Batch record_cash_batch(storage::Connection& db, const std::string& company_id,
                        const NewBatch& request, Millis now) {
  // These checks come before create_batch, so a request that breaks them writes nothing.
  if (request.domain != kEmployee || request.channel != kCash) {
    throw std::logic_error("a cash batch pays employees in cash");
  }
  for (const auto& item : request.items) {
    if (!item.employee_id) throw std::logic_error("a cash item names its employee");
  }
  auto batch = create_batch(db, company_id, request, now);
  // paid_cents and executed_at are set before move_batch, whose update_batch call stores them
  // together with the paid status.
  batch.paid_cents = batch.total_cents;
  batch.executed_at = now;
  const auto actor = request.created_by ? Actor::user(*request.created_by) : Actor::system();
  move_batch(db, batch, kPaid, "recorded_cash", actor, now);
  // Items are read back from the database, because create_batch does not return their ids. Each
  // item gets a cash ledger entry dated on the company's day.
  const auto paid_on = company_day(db, company_id, now);
  for (auto& item : batch_items(db, batch.id)) {
    insert_ledger_entry(db, ledger_entry_of(batch, item, kCash, paid_on, now));
  }
  return batch;
}

Outcome submit_batch(storage::Connection& db, const std::string& company_id,
                     const std::string& batch_id, const Actor& actor, Millis now) {
  auto batch = batch_or_404(db, company_id, batch_id);
  // The status is checked first, so a cash batch that is not a draft is refused with the draft
  // message.
  require_status(batch.status == kDraft, "Si può inviare solo un lotto in bozza.");
  if (batch.channel != kBank) throw http::conflict("Un lotto cash non si invia alla banca.");
  const auto connection = find_bank_connection(db, company_id);
  // When the bank connection is not ready, nothing moves. The refusal is audited with the same old
  // and new status and returned as the outcome's message instead of being thrown.
  if (auto refusal = bank_not_ready_message(connection)) {
    append_audit(db, company_id,
                 {.batch_id = batch.id,
                  .action = "submit_refused",
                  .old_status = batch.status,
                  .new_status = batch.status,
                  .error_message = refusal,
                  .actor = actor.kind,
                  .actor_user_id = actor.user_id,
                  .created_at = now});
    return {std::move(batch), std::move(refusal)};
  }
  // The draft id and submission time are set on the batch before move_batch writes it.
  batch.provider_draft_id = create_draft(db, batch, now);
  batch.submitted_at = now;
  batch.failure_message.reset();
  move_batch(db, batch, kAwaitingBankAction, "submitted", actor, now);
  return {std::move(batch),
          "Bozza di bonifico creata in Revolut Business: un amministratore deve autorizzarla "
          "nell’app (Transfers → Draft)."};
}

Outcome cancel_batch(storage::Connection& db, const std::string& company_id,
                     const std::string& batch_id, const Actor& actor, Millis now) {
  auto batch = batch_or_404(db, company_id, batch_id);
  // Only a draft batch can be cancelled; cancelling it moves the batch and all its items to
  // cancelled.
  require_status(batch.status == kDraft, "Si può annullare solo un lotto in bozza.");
  move_batch(db, batch, kCancelled, "cancelled", actor, now);
  return {std::move(batch), std::nullopt};
}

Outcome reject_batch(storage::Connection& db, const std::string& company_id,
                     const std::string& batch_id, const std::string& reason, const Actor& actor,
                     Millis now) {
  auto batch = batch_or_404(db, company_id, batch_id);
  // The bank draft is withdrawn before the batch and items are marked rejected. The reason is
  // stored as the failure message and as the audit error.
  require_status(is_in_flight(batch.status),
                 "Si può segnare rifiutato solo un lotto in attesa della banca.");
  withdraw_draft(db, batch.id, now);
  batch.failure_message = reason;
  move_batch(db, batch, kRejected, "rejected", actor, now, reason);
  return {std::move(batch), std::nullopt};
}

Outcome apply_authorised(storage::Connection& db, Batch batch, Millis now) {
  // Both waiting statuses lead to processing, recorded with the bank as actor.
  require_status(batch.status == kAwaitingBankAction || batch.status == kAwaitingApproval,
                 "Il lotto non è in attesa di autorizzazione.");
  move_batch(db, batch, kProcessing, "authorised", Actor::bank(), now);
  return {std::move(batch), std::nullopt};
}

Outcome apply_executed(storage::Connection& db, Batch batch,
                       const std::vector<ItemOutcome>& outcomes, Millis now) {
  require_status(batch.status == kProcessing, "Il lotto non è in elaborazione presso la banca.");
  // Outcomes are indexed by item id; if an id is reported twice, the later outcome wins. The
  // pointers refer into outcomes and are used only within this call.
  std::unordered_map<std::string, const ItemOutcome*> reported;
  for (const auto& outcome : outcomes) reported[outcome.item_id] = &outcome;

  auto items = batch_items(db, batch.id);
  std::int64_t paid_cents = 0;
  std::size_t failed = 0;
  for (auto& item : items) {
    const auto found = reported.find(item.id);
    // An item counts as paid only when the bank reported it as paid. An item that is missing from
    // the report fails with a default message.
    if (found != reported.end() && found->second->paid) {
      item.status = std::string(kPaid);
      item.provider_transaction_id = found->second->provider_transaction_id;
      item.payment_reference = found->second->payment_reference;
      item.failure_message.reset();
      paid_cents += item.amount_cents;
    } else {
      item.status = std::string(kFailed);
      item.failure_message = found != reported.end() && found->second->failure_message
                                 ? found->second->failure_message
                                 : "La banca non ha riportato l’esito del bonifico.";
      ++failed;
    }
    update_item(db, item, now);
  }

  const auto old_status = batch.status;
  batch.paid_cents = paid_cents;
  batch.executed_at = now;
  batch.updated_at = now;
  std::optional<std::string> error;
  // For example, with 3 items and 1 failed, the batch becomes partially paid with the message "1
  // bonifici su 3 non sono stati eseguiti."; if all 3 fail, it becomes failed. A batch with no
  // items has failed == 0 and becomes paid.
  if (failed == 0) {
    batch.status = std::string(kPaid);
    batch.failure_message.reset();
  } else if (failed == items.size()) {
    batch.status = std::string(kFailed);
    batch.failure_message = "Nessun bonifico del lotto è stato eseguito.";
    error = batch.failure_message;
  } else {
    batch.status = std::string(kPartiallyPaid);
    batch.failure_message = std::to_string(failed) + " bonifici su " +
                            std::to_string(items.size()) + " non sono stati eseguiti.";
    error = batch.failure_message;
  }
  // The batch is written directly rather than through move_batch, because its items now carry
  // their own separate statuses.
  update_batch(db, batch);
  append_audit(db, batch.company_id,
               {.batch_id = batch.id,
                .action = "executed",
                .old_status = old_status,
                .new_status = batch.status,
                .error_message = error,
                .actor = "bank",
                .created_at = now});
  // Ledger entries are written only for paid items that name an employee, all on the company's
  // current day.
  const auto paid_on = company_day(db, batch.company_id, now);
  for (const auto& item : items) {
    if (item.status == kPaid && item.employee_id) {
      insert_ledger_entry(db, ledger_entry_of(batch, item, kBank, paid_on, now));
    }
  }
  // The outcome's message is the failure message when some item failed, or nullopt when every item
  // was paid.
  return {std::move(batch), std::move(error)};
}

}  // namespace mirtel::payments
