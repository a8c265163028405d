#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "common/clock.hpp"
#include "storage/connection.hpp"

namespace mirtel::payments {

// A batch as stored. Only the payment engine writes batches.
struct Batch {
  std::string id;
  std::string company_id;
  std::string domain;   // supplier, misc or employee
  std::string channel;  // bank or cash
  std::string status;
  std::string title;
  std::string reference;
  std::optional<std::string> period;  // YYYY-MM
  std::int64_t total_cents = 0;
  std::int64_t paid_cents = 0;
  std::int64_t item_count = 0;
  std::optional<std::string> provider_draft_id;
  std::optional<std::string> failure_message;
  std::optional<std::string> notes;
  std::optional<std::string> created_by;
  std::optional<std::string> second_approver_email;
  std::optional<std::string> second_approver_user_id;
  Millis created_at = 0;
  std::optional<Millis> submitted_at;
  std::optional<Millis> executed_at;
  Millis updated_at = 0;
};

// One payment of a batch with its beneficiary as it was when the batch was
// made. iban is the full IBAN: answers carry mask_iban(iban) only.
struct BatchItem {
  std::string id;
  std::string batch_id;
  std::string company_id;
  std::int64_t position = 0;
  std::string status;
  std::string beneficiary_name;
  std::optional<std::string> iban;
  std::optional<std::string> bic;
  std::optional<std::string> address_line1;
  std::optional<std::string> address_line2;
  std::optional<std::string> city;
  std::optional<std::string> postal_code;
  std::optional<std::string> country;
  std::int64_t amount_cents = 0;
  std::optional<std::string> reference;
  std::optional<std::string> employee_id;
  std::optional<std::string> payment_type;
  std::optional<std::string> supplier_invoice_id;
  std::optional<std::string> provider_transaction_id;
  std::optional<std::string> payment_reference;
  std::optional<std::string> failure_message;
};

struct AuditEntry {
  std::string id;
  std::string batch_id;
  std::int64_t position = 0;
  std::string action;
  std::optional<std::string> old_status;
  std::optional<std::string> new_status;
  std::optional<std::string> error_message;
  std::string actor;  // user, bank or system
  std::optional<std::string> actor_user_id;
  std::optional<std::string> detail;
  Millis created_at = 0;
};

// The batch of the company, or nullopt (another company's batch too).
std::optional<Batch> find_batch(storage::Connection& db, const std::string& company_id,
                                const std::string& batch_id);
// The batch by id alone (for the bank's side, which knows no company).
std::optional<Batch> find_batch_by_id(storage::Connection& db, const std::string& batch_id);
// The batches of the company, newest first; domain empty for all.
std::vector<Batch> list_batches(storage::Connection& db, const std::string& company_id,
                                const std::optional<std::string>& domain);
// The items of a batch in their order, and its audit trail, oldest first.
std::vector<BatchItem> batch_items(storage::Connection& db, const std::string& batch_id);
std::vector<AuditEntry> batch_audit(storage::Connection& db, const std::string& batch_id);

// As the API answers them: PaymentBatch, PaymentBatchItem (IBAN masked) and
// BatchAuditEntry.
nlohmann::json batch_json(const Batch& batch);
nlohmann::json item_json(const BatchItem& item);
nlohmann::json audit_json(const AuditEntry& entry);

// Writes used by the payment engine only.
void insert_batch(storage::Connection& db, const Batch& batch);
void update_batch(storage::Connection& db, const Batch& batch);
void insert_item(storage::Connection& db, const BatchItem& item, Millis now);
void update_item(storage::Connection& db, const BatchItem& item, Millis now);
// Appends the entry at the end of its batch's trail (its position is set
// here).
void append_audit(storage::Connection& db, const std::string& company_id, AuditEntry entry);

}  // namespace mirtel::payments
