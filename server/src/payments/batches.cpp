/*
 * Reads and writes payment batches, their items and their audit trail, and shapes each for JSON
 * answers. A batch row goes through one shared column order: kBatchColumns with read_batch for
 * reading, and bind_batch for writing, which insert_batch and update_batch both use with
 * parameters ?1 to ?21. Items belong to a batch and are read in position order. Audit entries are
 * only appended, each numbered by append_audit after the batch's last one. find_batch and
 * list_batches filter by company; find_batch_by_id, batch_items and batch_audit do not.
 */
#include "payments/batches.hpp"

#include <nlohmann/json.hpp>

#include "common/ids.hpp"
#include "common/instant.hpp"
#include "common/json_values.hpp"
#include "payments/iban.hpp"

namespace mirtel::payments {
namespace {

// The string ends in a space so a WHERE clause can be appended directly. Its column order fixes
// the indices that read_batch reads.
constexpr const char* kBatchColumns =
    "SELECT id, company_id, domain, channel, status, title, reference, period, total_cents, "
    "paid_cents, item_count, provider_draft_id, failure_message, notes, created_by, "
    "second_approver_email, second_approver_user_id, created_at, submitted_at, executed_at, "
    "updated_at FROM payment_batches ";

// Column i of kBatchColumns is read at index i, e.g. total_cents at 8 and updated_at at 20. A
// column added to the SELECT must be added here at the same index. Nullable columns use the
// optional readers.
Batch read_batch(const storage::Statement& row) {
  return Batch{.id = row.text(0),
               .company_id = row.text(1),
               .domain = row.text(2),
               .channel = row.text(3),
               .status = row.text(4),
               .title = row.text(5),
               .reference = row.text(6),
               .period = row.optional_text(7),
               .total_cents = row.integer(8),
               .paid_cents = row.integer(9),
               .item_count = row.integer(10),
               .provider_draft_id = row.optional_text(11),
               .failure_message = row.optional_text(12),
               .notes = row.optional_text(13),
               .created_by = row.optional_text(14),
               .second_approver_email = row.optional_text(15),
               .second_approver_user_id = row.optional_text(16),
               .created_at = row.integer(17),
               .submitted_at = row.optional_integer(18),
               .executed_at = row.optional_integer(19),
               .updated_at = row.integer(20)};
}

// Binds ?1 … ?21 in the order of kBatchColumns.
void bind_batch(storage::Statement& statement, const Batch& batch) {
  // insert_batch lists its columns in this same order, and update_batch uses ?1 as the WHERE id
  // and ?2 to ?21 for the rest. That is how one binding serves both statements.
  statement.bind(1, batch.id)
      .bind(2, batch.company_id)
      .bind(3, batch.domain)
      .bind(4, batch.channel)
      .bind(5, batch.status)
      .bind(6, batch.title)
      .bind(7, batch.reference)
      .bind(8, batch.period)
      .bind(9, batch.total_cents)
      .bind(10, batch.paid_cents)
      .bind(11, batch.item_count)
      .bind(12, batch.provider_draft_id)
      .bind(13, batch.failure_message)
      .bind(14, batch.notes)
      .bind(15, batch.created_by)
      .bind(16, batch.second_approver_email)
      .bind(17, batch.second_approver_user_id)
      .bind(18, batch.created_at)
      .bind(19, batch.submitted_at)
      .bind(20, batch.executed_at)
      .bind(21, batch.updated_at);
}

}  // namespace

// Requires both id and company, so a batch of another company answers nullopt just like a missing
// one.
std::optional<Batch> find_batch(storage::Connection& db, const std::string& company_id,
                                const std::string& batch_id) {
  auto query = db.prepare(std::string(kBatchColumns) + "WHERE id = ?1 AND company_id = ?2");
  query.bind(1, batch_id).bind(2, company_id);
  if (!query.step()) return std::nullopt;
  return read_batch(query);
}

// Finds the batch by id alone, whatever its company.
std::optional<Batch> find_batch_by_id(storage::Connection& db, const std::string& batch_id) {
  auto query = db.prepare(std::string(kBatchColumns) + "WHERE id = ?1");
  query.bind(1, batch_id);
  if (!query.step()) return std::nullopt;
  return read_batch(query);
}

// When ?2 is NULL the OR lets every domain through; otherwise only that domain matches. Newest
// first, with id breaking ties between batches created in the same millisecond so the order stays
// stable.
std::vector<Batch> list_batches(storage::Connection& db, const std::string& company_id,
                                const std::optional<std::string>& domain) {
  auto query = db.prepare(std::string(kBatchColumns) +
                          "WHERE company_id = ?1 AND (domain = ?2 OR ?2 IS NULL) "
                          "ORDER BY created_at DESC, id");
  query.bind(1, company_id).bind(2, domain);
  std::vector<Batch> batches;
  while (query.step()) batches.push_back(read_batch(query));
  return batches;
}

// Items come back in position order, not insertion order. The batch's company is not checked here.
std::vector<BatchItem> batch_items(storage::Connection& db, const std::string& batch_id) {
  auto query = db.prepare(
      "SELECT id, batch_id, company_id, position, status, beneficiary_name, iban, bic, "
      "address_line1, address_line2, city, postal_code, country, amount_cents, reference, "
      "employee_id, payment_type, supplier_invoice_id, provider_transaction_id, "
      "payment_reference, failure_message FROM payment_items WHERE batch_id = ?1 "
      "ORDER BY position");
  query.bind(1, batch_id);
  std::vector<BatchItem> items;
  while (query.step()) {
    items.push_back({.id = query.text(0),
                     .batch_id = query.text(1),
                     .company_id = query.text(2),
                     .position = query.integer(3),
                     .status = query.text(4),
                     .beneficiary_name = query.text(5),
                     .iban = query.optional_text(6),
                     .bic = query.optional_text(7),
                     .address_line1 = query.optional_text(8),
                     .address_line2 = query.optional_text(9),
                     .city = query.optional_text(10),
                     .postal_code = query.optional_text(11),
                     .country = query.optional_text(12),
                     .amount_cents = query.integer(13),
                     .reference = query.optional_text(14),
                     .employee_id = query.optional_text(15),
                     .payment_type = query.optional_text(16),
                     .supplier_invoice_id = query.optional_text(17),
                     .provider_transaction_id = query.optional_text(18),
                     .payment_reference = query.optional_text(19),
                     .failure_message = query.optional_text(20)});
  }
  return items;
}

// Ordered by position, which append_audit numbers from 0 per batch, so entries read back in the
// order they were appended.
std::vector<AuditEntry> batch_audit(storage::Connection& db, const std::string& batch_id) {
  auto query = db.prepare(
      "SELECT id, batch_id, position, action, old_status, new_status, error_message, actor, "
      "actor_user_id, detail, created_at FROM payment_batch_audit WHERE batch_id = ?1 "
      "ORDER BY position");
  query.bind(1, batch_id);
  std::vector<AuditEntry> entries;
  while (query.step()) {
    entries.push_back({.id = query.text(0),
                       .batch_id = query.text(1),
                       .position = query.integer(2),
                       .action = query.text(3),
                       .old_status = query.optional_text(4),
                       .new_status = query.optional_text(5),
                       .error_message = query.optional_text(6),
                       .actor = query.text(7),
                       .actor_user_id = query.optional_text(8),
                       .detail = query.optional_text(9),
                       .created_at = query.integer(10)});
  }
  return entries;
}

// A summary of the batch: domain, channel, paid amount, item count, notes and approver fields are
// left out. submittedAt and the optional texts go through the null helpers.
nlohmann::json batch_json(const Batch& batch) {
  return {{"id", batch.id},
          {"title", batch.title},
          {"reference", batch.reference},
          {"status", batch.status},
          {"totalCents", batch.total_cents},
          {"createdAt", format_instant(batch.created_at)},
          {"submittedAt", instant_or_null(batch.submitted_at)},
          {"providerDraftId", text_or_null(batch.provider_draft_id)},
          {"failureMessage", text_or_null(batch.failure_message)}};
}

// The answer never carries the stored IBAN, only mask_iban of it, and an item without an IBAN gets
// an empty string. A missing reference also becomes an empty string, while failureMessage may be
// null.
nlohmann::json item_json(const BatchItem& item) {
  return {{"id", item.id},
          {"beneficiaryName", item.beneficiary_name},
          {"amountCents", item.amount_cents},
          {"status", item.status},
          {"reference", item.reference.value_or("")},
          {"ibanMasked", item.iban ? mask_iban(*item.iban) : ""},
          {"failureMessage", text_or_null(item.failure_message)}};
}

// Actor, detail and position stay out of the answer.
nlohmann::json audit_json(const AuditEntry& entry) {
  return {{"id", entry.id},
          {"createdAt", format_instant(entry.created_at)},
          {"action", entry.action},
          {"oldStatus", text_or_null(entry.old_status)},
          {"newStatus", text_or_null(entry.new_status)},
          {"errorMessage", text_or_null(entry.error_message)}};
}

// All 21 columns are written as given, so the caller supplies the id and every timestamp.
void insert_batch(storage::Connection& db, const Batch& batch) {
  auto statement = db.prepare(
      "INSERT INTO payment_batches (id, company_id, domain, channel, status, title, reference, "
      "period, total_cents, paid_cents, item_count, provider_draft_id, failure_message, notes, "
      "created_by, second_approver_email, second_approver_user_id, created_at, submitted_at, "
      "executed_at, updated_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, "
      "?14, ?15, ?16, ?17, ?18, ?19, ?20, ?21)");
  bind_batch(statement, batch);
  statement.execute();
}

// Rewrites every column but id from the struct. A batch should be loaded, changed and saved whole,
// because fields left at their defaults overwrite the stored values.
void update_batch(storage::Connection& db, const Batch& batch) {
  auto statement = db.prepare(
      "UPDATE payment_batches SET company_id = ?2, domain = ?3, channel = ?4, status = ?5, "
      "title = ?6, reference = ?7, period = ?8, total_cents = ?9, paid_cents = ?10, "
      "item_count = ?11, provider_draft_id = ?12, failure_message = ?13, notes = ?14, "
      "created_by = ?15, second_approver_email = ?16, second_approver_user_id = ?17, "
      "created_at = ?18, submitted_at = ?19, executed_at = ?20, updated_at = ?21 WHERE id = ?1");
  bind_batch(statement, batch);
  statement.execute();
}

// now is bound once as ?22 and used for both created_at and updated_at, so a new item starts with
// equal timestamps.
void insert_item(storage::Connection& db, const BatchItem& item, Millis now) {
  db.prepare(
        "INSERT INTO payment_items (id, batch_id, company_id, position, status, "
        "beneficiary_name, iban, bic, address_line1, address_line2, city, postal_code, country, "
        "amount_cents, reference, employee_id, payment_type, supplier_invoice_id, "
        "provider_transaction_id, payment_reference, failure_message, created_at, updated_at) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, "
        "?19, ?20, ?21, ?22, ?22)")
      .bind(1, item.id)
      .bind(2, item.batch_id)
      .bind(3, item.company_id)
      .bind(4, item.position)
      .bind(5, item.status)
      .bind(6, item.beneficiary_name)
      .bind(7, item.iban)
      .bind(8, item.bic)
      .bind(9, item.address_line1)
      .bind(10, item.address_line2)
      .bind(11, item.city)
      .bind(12, item.postal_code)
      .bind(13, item.country)
      .bind(14, item.amount_cents)
      .bind(15, item.reference)
      .bind(16, item.employee_id)
      .bind(17, item.payment_type)
      .bind(18, item.supplier_invoice_id)
      .bind(19, item.provider_transaction_id)
      .bind(20, item.payment_reference)
      .bind(21, item.failure_message)
      .bind(22, now)
      .execute();
}

// Only the fields that change after insertion are written: status, provider transaction id,
// payment reference and failure message. Beneficiary, IBAN and amount stay as inserted.
void update_item(storage::Connection& db, const BatchItem& item, Millis now) {
  db.prepare(
        "UPDATE payment_items SET status = ?2, provider_transaction_id = ?3, "
        "payment_reference = ?4, failure_message = ?5, updated_at = ?6 WHERE id = ?1")
      .bind(1, item.id)
      .bind(2, item.status)
      .bind(3, item.provider_transaction_id)
      .bind(4, item.payment_reference)
      .bind(5, item.failure_message)
      .bind(6, now)
      .execute();
}

// entry is taken by value so its position and id can be filled in before the insert.
void append_audit(storage::Connection& db, const std::string& company_id, AuditEntry entry) {
  // MAX over a batch with no entries is NULL, so COALESCE starts the first entry at 0. After
  // positions 0, 1 and 2 the next one is 3.
  auto next = db.prepare(
      "SELECT COALESCE(MAX(position) + 1, 0) FROM payment_batch_audit WHERE batch_id = ?1");
  next.bind(1, entry.batch_id);
  next.step();
  entry.position = next.integer(0);
  // An id given by the caller is kept; an empty one is replaced by a fresh id.
  if (entry.id.empty()) entry.id = new_id();
  // company_id is written from the parameter, not from entry.
  db.prepare(
        "INSERT INTO payment_batch_audit (id, batch_id, company_id, position, action, "
        "old_status, new_status, error_message, actor, actor_user_id, detail, created_at) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)")
      .bind(1, entry.id)
      .bind(2, entry.batch_id)
      .bind(3, company_id)
      .bind(4, entry.position)
      .bind(5, entry.action)
      .bind(6, entry.old_status)
      .bind(7, entry.new_status)
      .bind(8, entry.error_message)
      .bind(9, entry.actor)
      .bind(10, entry.actor_user_id)
      .bind(11, entry.detail)
      .bind(12, entry.created_at)
      .execute();
}

}  // namespace mirtel::payments
