#pragma once

#include <webkit2/webkit2.h>

#include <string_view>

#include "core/asset_service.hpp"
#include "core/bridge.hpp"

namespace mirtel::shell::gtk {

// The page is served on app://localhost; the bridge listens on ipc://localhost.
inline constexpr const char* kPageScheme = "app";
inline constexpr std::string_view kPageOrigin = "app://localhost";
inline constexpr const char* kIpcScheme = "ipc";
inline constexpr std::string_view kIpcOrigin = "ipc://localhost";

// Registers both schemes on `context` as secure (so the page is a secure
// context) and CORS-enabled (so the page may fetch the ERP server and the
// IPC endpoint). `assets` and `bridge` must outlive the context.
void register_schemes(WebKitWebContext* context, const AssetService& assets, const Bridge& bridge);

}  // namespace mirtel::shell::gtk
