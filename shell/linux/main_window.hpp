#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <filesystem>
#include <string>

#include "core/asset_service.hpp"
#include "core/bridge.hpp"
#include "linux/gobject_ptr.hpp"

namespace mirtel::shell::gtk {

// What the window is built from.
struct MainWindowSetup {
  const AssetService& assets;
  const Bridge& bridge;
  std::filesystem::path data_folder;   // the web view's persistent storage
  std::filesystem::path cache_folder;  // the web view's caches
  std::string start_url;               // the page the web view opens
  std::string page_origin;             // where the bridge is placed
  // Set in a development build: the policy applied to the development
  // server's pages, which do not come from the asset table.
  std::string development_policy;
};

// The window `main` with its web view. Closing it ends the event loop.
class MainWindow {
 public:
  explicit MainWindow(const MainWindowSetup& setup);
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;
  ~MainWindow();

  // Unminimizes, shows and focuses the window; does nothing once it is gone.
  void bring_forward();

 private:
  GObjectPtr<WebKitWebContext> context_;
  GtkWidget* window_ = nullptr;  // owned by GTK; cleared when destroyed
};

}  // namespace mirtel::shell::gtk
