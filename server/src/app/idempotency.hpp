#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "app/request_context.hpp"
#include "http/response.hpp"

namespace mirtel::app {

// The text of the refusal of a key already used with another request.
inline constexpr std::string_view kKeyUsedWithOtherData =
    "Questa operazione risulta già registrata con dati diversi: aggiorna la pagina per vedere "
    "cosa è stato creato.";

// Runs a keyed operation of the request's company once. The first request
// with the key runs `work`; a successful (2xx) answer is stored with the key
// in the request's transaction, so it is kept exactly when the change is.
// The same key again with the same request body gets that stored answer and
// nothing runs; with another body it gets 409 and nothing runs. The body is
// compared without its `idempotencyKey` field. Without a key the work just
// runs. A refused first request stores nothing: the key may be used again.
http::Response run_idempotent(RequestContext& context, std::string_view operation,
                              const std::optional<std::string>& key,
                              const nlohmann::json& request_body,
                              const std::function<http::Response()>& work);

// The hash the store compares request bodies by (hex).
std::string request_hash(const nlohmann::json& request_body);

}  // namespace mirtel::app
