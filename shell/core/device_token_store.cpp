/*
 * Keeps the device token in auth.json inside the folder the provider returns, asking the provider
 * again on every call. For nullopt, save removes the file. Otherwise it writes {"device_token":…}
 * to auth.json.tmp and renames that file over auth.json. load reads at most 64 KiB, checks UTF-8
 * and the JSON shape, and treats a missing file or key as nullopt. Each failure becomes an Error
 * whose message names the step and, for system calls, gives the OS error text.
 */
#include "core/device_token_store.hpp"

#include <nlohmann/json.hpp>

#include "core/private_files.hpp"
#include "core/utf8.hpp"

namespace mirtel::shell {

namespace {

constexpr std::string_view kFileName = "auth.json";
constexpr std::string_view kTempFileName = "auth.json.tmp";
constexpr std::string_view kKey = "device_token";
// A token file is a few hundred bytes; anything much larger is not one.
constexpr std::size_t kSizeLimit = 64 * 1024;

// The library's message without its "[json.exception.…] " tag.
std::string parser_message(const nlohmann::json::exception& error) {
  std::string_view text = error.what();
  // For example, "[json.exception.parse_error.101] parse error …" becomes "parse error …". Text
  // without a leading tag is kept whole.
  if (text.starts_with('[')) {
    if (const auto end = text.find("] "); end != std::string_view::npos)
      text.remove_prefix(end + 2);
  }
  return std::string(text);
}

Error failed(std::string_view prefix, const std::error_code& error) {
  return {std::string(prefix) + os_error_text(error)};
}

}  // namespace

Result<std::filesystem::path> DeviceTokenStore::file_path() const {
  auto folder = folder_();
  if (!folder.ok()) return Error{"app data dir: " + folder.error().message};
  return std::move(folder).value() / kFileName;
}

std::optional<Error> DeviceTokenStore::save(const std::optional<std::string>& token) const {
  const auto path = file_path();
  if (!path.ok()) return path.error();
  const auto& file = path.value();

  if (!token) {
    // Clearing is just a removal, so the file exists only while a token is held. A missing file
    // counts as success.
    if (const auto error = remove_file_if_present(file)) return failed("remove auth file: ", error);
    return std::nullopt;
  }

  if (!file.has_parent_path()) return Error{"invalid auth file path"};
  const auto folder = file.parent_path();

  std::string text;
  try {
    // dump throws on a token that is not valid UTF-8; that is caught and reported below instead of
    // escaping save.
    text = nlohmann::json{{kKey, *token}}.dump();
  } catch (const nlohmann::json::exception& error) {
    return Error{"serialize auth store: " + parser_message(error)};
  }

  // The folder must exist before the temporary file is written into it.
  if (const auto error = make_private_dirs(folder)) return failed("create auth dir: ", error);

  const auto temp = folder / kTempFileName;
  // After a failed write or rename, the temporary file is removed as a best effort so nothing
  // partial stays next to auth.json. An error from that removal is ignored in favour of the first
  // error.
  if (const auto error = write_private_file(temp, text)) {
    (void)remove_file_if_present(temp);
    return failed("write auth file: ", error);
  }
  if (const auto error = replace_file(temp, file)) {
    (void)remove_file_if_present(temp);
    return failed("replace auth file: ", error);
  }
  return std::nullopt;
}

Result<std::optional<std::string>> DeviceTokenStore::load() const {
  const auto path = file_path();
  if (!path.ok()) return path.error();

  const auto content = read_file_if_present(path.value(), kSizeLimit);
  if (content.error) return failed("read auth file: ", content.error);
  if (content.not_regular) return Error{"read auth file: not a regular file"};
  // No file means no token, which is not an error.
  if (!content.bytes) return std::optional<std::string>{};
  if (!is_valid_utf8(*content.bytes)) {
    return Error{"read auth file: stream did not contain valid UTF-8"};
  }

  nlohmann::json document;
  try {
    document = nlohmann::json::parse(*content.bytes);
  } catch (const nlohmann::json::exception& error) {
    return Error{"parse auth file: " + parser_message(error)};
  }
  if (!document.is_object()) {
    return Error{"parse auth file: expected an object, found " + std::string(document.type_name())};
  }
  const auto entry = document.find(kKey);
  // A missing key and an explicit null both read as no token.
  if (entry == document.end() || entry->is_null()) return std::optional<std::string>{};
  if (!entry->is_string()) {
    return Error{"parse auth file: device_token must be a string or null, found " +
                 std::string(entry->type_name())};
  }
  return std::optional<std::string>{entry->get<std::string>()};
}

}  // namespace mirtel::shell
