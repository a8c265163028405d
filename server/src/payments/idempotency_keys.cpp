/*
 * Keeps the first answer given to a request under (company, operation, key). A handler calls
 * find_stored_answer before doing the work and store_answer afterwards, in the same transaction.
 */
#include "payments/idempotency_keys.hpp"

namespace mirtel::payments {

std::optional<StoredAnswer> find_stored_answer(storage::Connection& db, const IdempotencyKey& key) {
  auto query = db.prepare(
      "SELECT body_hash, answer_status, answer_body FROM idempotency_keys "
      "WHERE company_id = ?1 AND operation = ?2 AND idempotency_key = ?3");
  query.bind(1, key.company_id).bind(2, key.operation).bind(3, key.key);
  // No row means the key is new; otherwise the caller compares body_hash to tell a true repeat
  // from a different body.
  if (!query.step()) return std::nullopt;
  return StoredAnswer{.body_hash = query.text(0),
                      .status = static_cast<int>(query.integer(1)),
                      .body = query.text(2)};
}

void store_answer(storage::Connection& db, const IdempotencyKey& key, const StoredAnswer& answer,
                  const std::optional<std::string>& user_id, Millis now) {
  const int inserted =
      db.prepare(
            "INSERT INTO idempotency_keys (company_id, operation, idempotency_key, body_hash, "
            "answer_status, answer_body, created_by, created_at) "
            "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8) "
            "ON CONFLICT (company_id, operation, idempotency_key) DO NOTHING")
          .bind(1, key.company_id)
          .bind(2, key.operation)
          .bind(3, key.key)
          .bind(4, answer.body_hash)
          .bind(5, answer.status)
          .bind(6, answer.body)
          .bind(7, user_id)
          .bind(8, now)
          .execute();
  // ON CONFLICT DO NOTHING makes a concurrent insert report zero rows. The kRetry error reruns the
  // transaction, and find_stored_answer then returns that request's answer.
  if (inserted == 0) {
    throw storage::DatabaseError(storage::DatabaseError::Kind::kRetry,
                                 "idempotency key stored by a concurrent request");
  }
}

}  // namespace mirtel::payments
