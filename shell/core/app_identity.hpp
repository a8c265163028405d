#pragma once

#include <string_view>

namespace mirtel::shell {

// Identity of the program, fixed at build time.
inline constexpr std::string_view kProductName = "Mirtel Work";
inline constexpr std::string_view kVersion = MIRTEL_SHELL_VERSION;
inline constexpr std::string_view kAppIdentifier = "work.mirtel.work";

// Printed when the window shell cannot start or its event loop fails.
inline constexpr std::string_view kFatalMessage = "error while running Mirtel Work";

// The one window of the program.
struct WindowConfig {
  std::string_view label;
  std::string_view title;
  int width;
  int height;
  int min_width;
  int min_height;
};

inline constexpr WindowConfig kMainWindow{
    .label = "main",
    .title = "Mirtel Work",
    .width = 1440,
    .height = 900,
    .min_width = 1024,
    .min_height = 700,
};

}  // namespace mirtel::shell
