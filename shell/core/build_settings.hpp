#pragma once

#include <string_view>

namespace mirtel::shell {

// What a build of the shell is configured with. There is no run-time
// configuration: each build (the program, a development build, a test build)
// compiles in its own values.
struct BuildSettings {
  // The ERP server's origin, e.g. "https://erp.example.com" or "http://127.0.0.1:8080".
  std::string_view api_origin;
  // Empty for a normal build; in a development build, the origin of the
  // development server the page is loaded from instead of the asset table.
  std::string_view dev_server_origin;
};

// The settings of this build (generated at build time).
[[nodiscard]] BuildSettings build_settings();

}  // namespace mirtel::shell
