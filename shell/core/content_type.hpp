#pragma once

#include <string_view>

namespace mirtel::shell {

// The media type an asset is served with, from its file extension.
[[nodiscard]] std::string_view content_type_for(std::string_view path);

}  // namespace mirtel::shell
