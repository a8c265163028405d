#pragma once

#include <filesystem>

#include "core/result.hpp"

namespace mirtel::shell::windows_host {

// The program's folders of the user, from the system's known folders,
// followed by the application identifier: the roaming application data
// (auth.json, which follows the user between machines) and the local one (the
// web view's storage and caches, which stay on this machine).
[[nodiscard]] Result<std::filesystem::path> roaming_folder();
[[nodiscard]] Result<std::filesystem::path> local_folder();

}  // namespace mirtel::shell::windows_host
