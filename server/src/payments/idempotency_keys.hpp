#pragma once

#include <optional>
#include <string>

#include "common/clock.hpp"
#include "storage/connection.hpp"

namespace mirtel::payments {

// The first answer given to a request sent with an idempotency key.
struct StoredAnswer {
  std::string body_hash;
  int status = 200;
  std::string body;  // JSON text
};

struct IdempotencyKey {
  std::string company_id;
  std::string operation;  // which request: "employee-cash-payments", …
  std::string key;
};

std::optional<StoredAnswer> find_stored_answer(storage::Connection& db, const IdempotencyKey& key);
// Records the answer under the key. Throws a retry of the transaction when a
// concurrent request stored one under the same key first: run again, it finds
// that answer.
void store_answer(storage::Connection& db, const IdempotencyKey& key, const StoredAnswer& answer,
                  const std::optional<std::string>& user_id, Millis now);

}  // namespace mirtel::payments
