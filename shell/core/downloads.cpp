/*
 * Helpers for saving downloads. They clean the suggested file name, name the hidden partial file
 * next to the target, word failures for the user in Italian, and build the script that reports a
 * failure to the page as a mirtel-shell-notice event.
 */
#include "core/downloads.hpp"

#include <nlohmann/json.hpp>

#include "core/utf8.hpp"

namespace mirtel::shell {

std::string download_file_name(std::string_view suggested) {
  // Both separators are cut, so "a\\b/c.txt" keeps "c.txt".
  if (const auto slash = suggested.find_last_of("/\\"); slash != std::string_view::npos) {
    suggested.remove_prefix(slash + 1);
  }
  std::string name;
  for (const char c : suggested) {
    // Bytes below 0x20 and 0x7f are dropped. Bytes from 0x80 upward pass through and are checked
    // as UTF-8 at the end.
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) name += c;
  }
  // Leading dots would hide the file; "." and ".." are no names at all.
  name.erase(0, name.find_first_not_of(". "));
  while (!name.empty() && name.back() == ' ') name.pop_back();
  if (name.empty() || !is_valid_utf8(name)) return "download";
  return name;
}

std::filesystem::path partial_download_path(const std::filesystem::path& target, unsigned attempt) {
  std::string name = "." + target.filename().string();
  // Target /d/r.pdf gives /d/.r.pdf.part for attempt 0 and /d/.r.pdf-2.part for attempt 2.
  if (attempt > 0) name += "-" + std::to_string(attempt);
  name += ".part";
  return target.parent_path() / name;
}

std::string download_failure_message(std::string_view file_name, DownloadFailure failure) {
  const std::string name = "«" + std::string(file_name) + "»";
  switch (failure) {
    case DownloadFailure::transfer:
      return "Download di " + name + " non riuscito. Riprova.";
    case DownloadFailure::saving:
      break;
  }
  return "Impossibile salvare " + name +
         ": controlla lo spazio libero e la cartella scelta, poi riprova.";
}

std::string shell_notice_script(std::string_view message) {
  // dump() escapes quotes, backslashes and line breaks; U+2028 and U+2029 are
  // valid in JavaScript strings since ES2019.
  const auto text = nlohmann::json(std::string(message))
                        .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return "window.dispatchEvent(new CustomEvent('mirtel-shell-notice', {detail: {message: " + text +
         "}}));";
}

}  // namespace mirtel::shell
