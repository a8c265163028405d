#pragma once

#include <filesystem>

#include "core/result.hpp"

namespace mirtel::shell::linux_host {

// The program's folders of the user, following the XDG base directories:
// $XDG_CONFIG_HOME, $XDG_DATA_HOME, $XDG_CACHE_HOME (each when set to an
// absolute path, else ~/.config, ~/.local/share, ~/.cache) followed by the
// application identifier.
[[nodiscard]] Result<std::filesystem::path> config_folder();
[[nodiscard]] Result<std::filesystem::path> data_folder();
[[nodiscard]] Result<std::filesystem::path> cache_folder();

// Where the single-instance lock and socket live: $XDG_RUNTIME_DIR, else a
// private folder of the user under the temporary folder, created owner-only
// and refused when it belongs to someone else or others may enter it.
[[nodiscard]] Result<std::filesystem::path> instance_folder();

}  // namespace mirtel::shell::linux_host
