#include "windows/known_folders.hpp"

// clang-format off
#include <windows.h>  // before the other system headers
#include <knownfolders.h>
#include <shlobj.h>
// clang-format on

#include <string>

#include "core/app_identity.hpp"
#include "core/private_files.hpp"

namespace mirtel::shell::windows_host {

namespace {

Result<std::filesystem::path> known_folder(const KNOWNFOLDERID& id) {
  PWSTR raw = nullptr;
  const HRESULT result = ::SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &raw);
  // The buffer is the caller's to free even when the call fails.
  std::filesystem::path folder = raw != nullptr ? std::filesystem::path(raw) : "";
  ::CoTaskMemFree(raw);
  if (FAILED(result)) {
    // Most failures are Win32 errors wrapped in an HRESULT.
    const int code = HRESULT_FACILITY(result) == FACILITY_WIN32 ? HRESULT_CODE(result)
                                                                : static_cast<int>(result);
    return Error{"the known folder cannot be determined: " +
                 os_error_text({code, std::system_category()})};
  }
  if (!folder.is_absolute()) return Error{"the known folder is not an absolute path"};
  return folder / std::string(kAppIdentifier);
}

}  // namespace

Result<std::filesystem::path> roaming_folder() { return known_folder(FOLDERID_RoamingAppData); }

Result<std::filesystem::path> local_folder() { return known_folder(FOLDERID_LocalAppData); }

}  // namespace mirtel::shell::windows_host
