#pragma once

#include <string>
#include <string_view>

namespace mirtel::shell::windows_host {

// UTF-8 and UTF-16 (the Windows API's wide strings) into each other; invalid
// sequences become U+FFFD.
[[nodiscard]] std::wstring to_wide(std::string_view text);
[[nodiscard]] std::string to_utf8(std::wstring_view text);

}  // namespace mirtel::shell::windows_host
