/*
 * Keeps bank drafts in the bank_drafts table, one per batch, and moves them from pending to
 * authorised to executed, or to rejected. It also derives each transfer's outcome from the stored
 * list of failed item ids. create_draft must come first. authorise_draft and execute_draft then
 * refuse any step out of order with 409. draft_outcomes reads an executed draft and turns it into
 * ItemOutcome values for the engine.
 */
#include "payments/simulated_bank.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "common/ids.hpp"
#include "http/api_error.hpp"

namespace mirtel::payments {
namespace {

// The text is parsed without exceptions, so malformed JSON or a non-array gives an empty list,
// which means no failures. Non-string entries are dropped.
std::vector<std::string> read_ids(const std::string& text) {
  std::vector<std::string> ids;
  const auto value = nlohmann::json::parse(text, nullptr, false);
  if (!value.is_array()) return ids;
  for (const auto& id : value) {
    if (id.is_string()) ids.push_back(id.get<std::string>());
  }
  return ids;
}

// Writes only the fields a transition changes. The failed ids are stored as a JSON array, which
// read_ids parses back.
void save_state(storage::Connection& db, const BankDraft& draft) {
  db.prepare(
        "UPDATE bank_drafts SET state = ?2, failed_item_ids = ?3, updated_at = ?4 "
        "WHERE id = ?1")
      .bind(1, draft.id)
      .bind(2, draft.state)
      .bind(3, nlohmann::json(draft.failed_item_ids).dump())
      .bind(4, draft.updated_at)
      .execute();
}

}  // namespace

std::string create_draft(storage::Connection& db, const Batch& batch, Millis now) {
  // The id is prefixed with "draft_". draft_outcomes later takes the part after the first
  // underscore.
  const auto id = "draft_" + new_id();
  // A batch sent again after a refusal replaces its earlier draft.
  db.prepare("DELETE FROM bank_drafts WHERE batch_id = ?1").bind(1, batch.id).execute();
  db.prepare(
        "INSERT INTO bank_drafts (id, company_id, batch_id, state, failed_item_ids, created_at, "
        "updated_at) VALUES (?1, ?2, ?3, 'pending', '[]', ?4, ?4)")
      .bind(1, id)
      .bind(2, batch.company_id)
      .bind(3, batch.id)
      .bind(4, now)
      .execute();
  return id;
}

// Reads the first row for the batch. create_draft deletes any earlier draft, so there is normally
// only one.
std::optional<BankDraft> find_draft(storage::Connection& db, const std::string& batch_id) {
  auto query = db.prepare(
      "SELECT id, company_id, state, failed_item_ids, created_at, updated_at FROM bank_drafts "
      "WHERE batch_id = ?1");
  query.bind(1, batch_id);
  if (!query.step()) return std::nullopt;
  return BankDraft{.id = query.text(0),
                   .company_id = query.text(1),
                   .batch_id = batch_id,
                   .state = query.text(2),
                   .failed_item_ids = read_ids(query.text(3)),
                   .created_at = query.integer(4),
                   .updated_at = query.integer(5)};
}

void authorise_draft(storage::Connection& db, BankDraft& draft, Millis now) {
  if (draft.state != "pending") {
    throw http::conflict("La bozza in banca non è in attesa di autorizzazione.");
  }
  draft.state = "authorised";
  draft.updated_at = now;
  save_state(db, draft);
}

// Every failed id is checked against the batch's own items before anything is saved. A single
// unknown id leaves the draft authorised. Repeated ids are accepted, and an empty list means every
// transfer was paid.
void execute_draft(storage::Connection& db, BankDraft& draft,
                   const std::vector<std::string>& failed_item_ids, Millis now) {
  if (draft.state != "authorised") {
    throw http::conflict("La banca esegue solo una bozza autorizzata.");
  }
  auto known = db.prepare("SELECT id FROM payment_items WHERE batch_id = ?1");
  known.bind(1, draft.batch_id);
  std::vector<std::string> item_ids;
  while (known.step()) item_ids.push_back(known.text(0));
  for (const auto& id : failed_item_ids) {
    if (std::ranges::find(item_ids, id) == item_ids.end()) {
      throw http::unprocessable("Il pagamento " + id + " non appartiene a questo lotto.");
    }
  }
  draft.state = "executed";
  draft.failed_item_ids = failed_item_ids;
  draft.updated_at = now;
  save_state(db, draft);
}

// The state is set to rejected whatever it was before. With no draft for the batch, the update
// matches no row.
void withdraw_draft(storage::Connection& db, const std::string& batch_id, Millis now) {
  db.prepare("UPDATE bank_drafts SET state = 'rejected', updated_at = ?2 WHERE batch_id = ?1")
      .bind(1, batch_id)
      .bind(2, now)
      .execute();
}

std::vector<ItemOutcome> draft_outcomes(const BankDraft& draft,
                                        const std::vector<BatchItem>& items) {
  std::vector<ItemOutcome> outcomes;
  outcomes.reserve(items.size());
  // Takes up to 8 characters after the first underscore. For "draft_abcdef123456" that gives
  // "abcdef12". With no underscore, npos + 1 wraps to 0 and the prefix is taken from the start.
  const auto short_draft = draft.id.substr(draft.id.find('_') + 1, 8);
  for (const auto& item : items) {
    const bool failed =
        std::ranges::find(draft.failed_item_ids, item.id) != draft.failed_item_ids.end();
    if (failed) {
      outcomes.push_back({.item_id = item.id,
                          .paid = false,
                          .failure_message = "Bonifico rifiutato dalla banca del beneficiario."});
    } else {
      // Position is zero-based, so the item at position 0 of that draft gets the reference
      // "RB-abcdef12-1" and the transaction id "tx_" plus its item id.
      outcomes.push_back(
          {.item_id = item.id,
           .paid = true,
           .provider_transaction_id = "tx_" + item.id,
           .payment_reference = "RB-" + short_draft + "-" + std::to_string(item.position + 1)});
    }
  }
  return outcomes;
}

}  // namespace mirtel::payments
