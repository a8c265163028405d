#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <chrono>
#include <filesystem>
#include <optional>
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
  std::string api_origin;              // the ERP server the page talks to
  // Set in a development build: the policy applied to the development
  // server's pages, which do not come from the asset table.
  std::string development_policy;
};

// The window `main` with its web view. Closing it ends the event loop. When
// the web process dies the page is reloaded; a second death within a minute
// shows a page of the window's own with a button that reloads.
class MainWindow {
 public:
  explicit MainWindow(const MainWindowSetup& setup);
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;
  ~MainWindow();

  // Unminimizes, shows and focuses the window; does nothing once it is gone.
  void bring_forward();

 private:
  GtkWidget* make_crash_page();
  void reload();
  static void on_web_process_ended(WebKitWebView* view, WebKitWebProcessTerminationReason reason,
                                   MainWindow* self);
  static void on_uri_changed(WebKitWebView* view, GParamSpec*, MainWindow* self);
  static gboolean on_key(GtkWidget* widget, GdkEventKey* event, MainWindow* self);

  GObjectPtr<WebKitWebContext> context_;
  std::string page_origin_;
  std::string page_uri_;  // the page's last address: where a reload goes
  std::optional<std::chrono::steady_clock::time_point> last_crash_;
  GtkWidget* window_ = nullptr;  // owned by GTK; cleared when destroyed
  // Owned by the window, which outlives neither this object's use of them.
  WebKitWebView* view_ = nullptr;
  GtkWidget* stack_ = nullptr;
  GtkWidget* crash_button_ = nullptr;
};

}  // namespace mirtel::shell::gtk
