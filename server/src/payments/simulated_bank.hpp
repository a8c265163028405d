#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/clock.hpp"
#include "payments/batches.hpp"
#include "payments/engine.hpp"
#include "storage/connection.hpp"

// The bank as the stand-in server simulates it: it holds the transfer drafts
// the server creates; an administrator authorises a draft in the bank's app,
// then the bank executes it (some transfers may fail). The server learns the
// outcome by webhook or by asking (reconcile.hpp). In development mode the
// /dev/bank endpoints play the administrator and the bank.
namespace mirtel::payments {

struct BankDraft {
  std::string id;  // the provider draft id
  std::string company_id;
  std::string batch_id;
  std::string state;  // pending, authorised, executed or rejected
  std::vector<std::string> failed_item_ids;
  Millis created_at = 0;
  Millis updated_at = 0;
};

// A new pending draft of the batch; answers its id.
std::string create_draft(storage::Connection& db, const Batch& batch, Millis now);
std::optional<BankDraft> find_draft(storage::Connection& db, const std::string& batch_id);
// pending → authorised; 409 otherwise.
void authorise_draft(storage::Connection& db, BankDraft& draft, Millis now);
// authorised → executed, with the transfers that failed (ids of the batch's
// items, else 422); 409 in another state.
void execute_draft(storage::Connection& db, BankDraft& draft,
                   const std::vector<std::string>& failed_item_ids, Millis now);
// The draft of a batch refused at the server's side: nothing more happens
// to it (no draft: nothing to do).
void withdraw_draft(storage::Connection& db, const std::string& batch_id, Millis now);
// What the bank reports of each transfer of an executed draft: paid with the
// bank's transaction id and reference, or failed.
std::vector<ItemOutcome> draft_outcomes(const BankDraft& draft,
                                        const std::vector<BatchItem>& items);

}  // namespace mirtel::payments
