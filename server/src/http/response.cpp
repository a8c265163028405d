/*
 * Builds Response values: JSON answers with a UTF-8 content type, error bodies of the form
 * {"message": …}, and an empty 204.
 */
#include "http/response.hpp"

#include <nlohmann/json.hpp>

namespace mirtel::http {

std::string dump_json(const nlohmann::json& value) {
  // Compact output (indent -1) with no ASCII escaping, so UTF-8 passes through; invalid UTF-8
  // becomes U+FFFD instead of throwing.
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

Response json_response(int status, const nlohmann::json& value) {
  Response response;
  response.status = status;
  response.headers.set("Content-Type", "application/json; charset=utf-8");
  response.body = dump_json(value);
  return response;
}

Response json_text_response(int status, std::string text) {
  Response response;
  response.status = status;
  response.headers.set("Content-Type", "application/json; charset=utf-8");
  // The text is sent as is, with no check that it is valid JSON.
  response.body = std::move(text);
  return response;
}

Response error_response(int status, std::string_view message) {
  return json_response(status, nlohmann::json{{"message", message}});
}

Response no_content() {
  Response response;
  // No body and no Content-Type.
  response.status = 204;
  return response;
}

}  // namespace mirtel::http
