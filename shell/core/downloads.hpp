#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace mirtel::shell {

// The name a download is offered under: the last part of what the page or
// the server suggested, without control characters; "download" when nothing
// usable is left.
[[nodiscard]] std::string download_file_name(std::string_view suggested);

// Where a download is written until it is complete: a hidden file next to
// `target`, so the chosen file is replaced in one step or not at all.
// `attempt` tells apart several downloads to the same target.
[[nodiscard]] std::filesystem::path partial_download_path(const std::filesystem::path& target,
                                                          unsigned attempt);

// Why a download failed, in the user's words.
enum class DownloadFailure {
  transfer,  // the data could not be received
  saving,    // the file could not be written (full disk, no permission)
};
[[nodiscard]] std::string download_failure_message(std::string_view file_name,
                                                   DownloadFailure failure);

// The script that tells the page something went wrong outside it: a
// `mirtel-shell-notice` event on the window whose `detail.message` is
// `message`. The page shows it (see the client's shell notices).
[[nodiscard]] std::string shell_notice_script(std::string_view message);

}  // namespace mirtel::shell
