#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "http/headers.hpp"

namespace mirtel::http {

struct Response {
  int status = 200;
  Headers headers;
  std::string body;
  bool close_connection = false;
};

// Serialises JSON; invalid UTF-8 that slipped into stored text is replaced,
// never thrown at the client.
std::string dump_json(const nlohmann::json& value);

Response json_response(int status, const nlohmann::json& value);
// A JSON answer already written as text (long lists written without a JSON tree).
Response json_text_response(int status, std::string text);
Response error_response(int status, std::string_view message);
Response no_content();

}  // namespace mirtel::http
