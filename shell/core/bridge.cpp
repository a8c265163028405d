/*
 * Runs the page's IPC calls. Bridge::handle checks the origin and the method. run_command then
 * checks the command name, parses the JSON arguments and hands them to the device token store.
 * Every outcome becomes a BridgeReply: refusals and command errors are plain text, and results are
 * JSON text. The store is held by reference, so it must outlive the Bridge.
 */
#include "core/bridge.hpp"

#include <nlohmann/json.hpp>

namespace mirtel::shell {

namespace {

constexpr std::string_view kJson = "application/json";
constexpr std::string_view kText = "text/plain; charset=utf-8";
constexpr int kBadRequest = 400;

std::string invalid_arguments(std::string_view command, std::string_view why) {
  return "invalid args for command `" + std::string(command) + "`: " + std::string(why);
}

Result<std::string> save_device_token(const DeviceTokenStore& store,
                                      const nlohmann::json& arguments) {
  // Only an explicit null clears the token: a call that forgot its argument
  // must not sign the device out.
  const auto entry = arguments.find("token");
  if (entry == arguments.end()) {
    return Error{invalid_arguments("save_device_token", "missing required key `token`")};
  }
  std::optional<std::string> token;
  if (!entry->is_null()) {
    if (!entry->is_string()) {
      return Error{invalid_arguments(
          "save_device_token",
          "`token` must be a string or null, found " + std::string(entry->type_name()))};
    }
    token = entry->get<std::string>();
  }
  if (auto error = store.save(token)) return std::move(*error);
  // The reply body is the JSON literal null, which the page script turns into null.
  return std::string("null");
}

Result<std::string> load_device_token(const DeviceTokenStore& store) {
  auto token = store.load();
  if (!token.ok()) return token.error();
  const auto& value = token.value();
  // A held token is dumped as a quoted, escaped JSON string: abc becomes "abc". No token gives
  // null.
  return value ? nlohmann::json(*value).dump() : std::string("null");
}

}  // namespace

Result<std::string> run_command(const DeviceTokenStore& store, std::string_view command,
                                std::string_view arguments_json) {
  // Unknown commands are refused before the body is parsed, so their arguments are never read.
  if (command != "save_device_token" && command != "load_device_token") {
    return Error{"unknown command `" + std::string(command) + "`"};
  }
  nlohmann::json arguments = nlohmann::json::object();
  // An empty body counts as {}, so load_device_token needs no body. Parsing does not throw; a
  // failed parse is marked by is_discarded.
  if (!arguments_json.empty()) {
    arguments = nlohmann::json::parse(arguments_json, nullptr, /*allow_exceptions=*/false);
    if (arguments.is_discarded()) return Error{invalid_arguments(command, "malformed JSON")};
    if (!arguments.is_object()) return Error{invalid_arguments(command, "expected an object")};
  }
  if (command == "save_device_token") return save_device_token(store, arguments);
  return load_device_token(store);
}

BridgeReply Bridge::handle(const BridgeRequest& request) const {
  // The origin check comes first, so a foreign frame gets 403 even for OPTIONS. An absent Origin
  // header is empty and only matches when page_origin_ is also empty.
  if (request.origin != page_origin_) {
    return {.status = 403, .body = "forbidden origin", .content_type = kText};
  }
  // A preflight gets an empty 204 and runs no command.
  if (request.method == "OPTIONS") {
    return {.status = 204, .body = {}, .content_type = kText};
  }
  if (request.method != "POST") {
    return {.status = 405, .body = "method not allowed", .content_type = kText};
  }
  auto result = run_command(store_, request.command, request.body);
  if (!result.ok()) {
    // Every command failure, an unknown command included, is answered with 400 and the error text
    // as plain text.
    return {.status = kBadRequest, .body = result.error().message, .content_type = kText};
  }
  return {.status = 200, .body = std::move(result).value(), .content_type = kJson};
}

}  // namespace mirtel::shell
