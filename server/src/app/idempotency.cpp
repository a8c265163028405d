/*
 * Lets an operation sent again with the same idempotency key get the stored answer instead of
 * running twice; the stored answer is tied to a hash of the body so the key cannot be reused with
 * other data.
 */
#include "app/idempotency.hpp"

#include <sodium.h>

#include <array>
#include <nlohmann/json.hpp>

#include "http/api_error.hpp"
#include "payments/idempotency_keys.hpp"

namespace mirtel::app {

std::string request_hash(const nlohmann::json& request_body) {
  auto compared = request_body;
  // The key itself is left out of the hash; a body that is not an object is hashed as it stands.
  if (compared.is_object()) compared.erase("idempotencyKey");
  // Objects keep their keys sorted, so equal bodies dump to equal text.
  const auto text = compared.dump();
  std::array<unsigned char, crypto_generichash_BYTES> digest{};
  // crypto_generichash with no key is libsodium's BLAKE2b, so the hex text holds twice as many
  // characters as the digest has bytes.
  crypto_generichash(digest.data(), digest.size(),
                     reinterpret_cast<const unsigned char*>(text.data()), text.size(), nullptr, 0);
  std::array<char, crypto_generichash_BYTES * 2 + 1> hex{};
  sodium_bin2hex(hex.data(), hex.size(), digest.data(), digest.size());
  return {hex.data()};
}

http::Response run_idempotent(RequestContext& context, std::string_view operation,
                              const std::optional<std::string>& key,
                              const nlohmann::json& request_body,
                              const std::function<http::Response()>& work) {
  // Without a key the work simply runs, with no lookup and nothing stored.
  if (!key) return work();
  const payments::IdempotencyKey stored_key{
      .company_id = context.company().id, .operation = std::string(operation), .key = *key};
  const auto hash = request_hash(request_body);
  if (auto stored = payments::find_stored_answer(context.db(), stored_key)) {
    // The same key sent with a different body is refused with a conflict rather than answered from
    // the store.
    if (stored->body_hash != hash) throw http::conflict(std::string(kKeyUsedWithOtherData));
    return http::json_text_response(stored->status, std::move(stored->body));
  }
  auto response = work();
  // Only 2xx answers are stored, so a failed attempt can be retried under the same key.
  if (response.status >= 200 && response.status < 300) {
    payments::store_answer(context.db(), stored_key,
                           {.body_hash = hash, .status = response.status, .body = response.body},
                           context.user().id, context.now());
  }
  return response;
}

}  // namespace mirtel::app
