#include "linux/main_window.hpp"

#include <gdk/gdkx.h>

#include <array>
#include <chrono>
#include <iostream>
#include <string_view>

#include "core/app_identity.hpp"
#include "core/bridge_script.hpp"
#include "core/navigation.hpp"
#include "linux/downloads.hpp"
#include "linux/page_rules.hpp"
#include "linux/web_schemes.hpp"

namespace mirtel::shell::gtk {

namespace {

using Clock = std::chrono::steady_clock;

// A second crash within this time shows the crash page instead of reloading.
constexpr auto kCrashWindow = std::chrono::minutes(1);

GObjectPtr<WebKitWebContext> make_context(const MainWindowSetup& setup) {
  GObjectPtr<WebKitWebsiteDataManager> data(
      webkit_website_data_manager_new("base-data-directory", setup.data_folder.c_str(),
                                      "base-cache-directory", setup.cache_folder.c_str(), nullptr));
  GObjectPtr<WebKitWebContext> context(
      webkit_web_context_new_with_website_data_manager(data.get()));
  // One page that loads everything from the program: keep caches small.
  webkit_web_context_set_cache_model(context.get(), WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  register_schemes(context.get(), setup.assets, setup.bridge);
  handle_downloads(context.get());
  // Resolving the ERP server's name starts the network process now, beside
  // the web process, instead of at the page's first request.
  if (GUri* api = g_uri_parse(setup.api_origin.c_str(), G_URI_FLAGS_NONE, nullptr)) {
    if (const char* host = g_uri_get_host(api))
      webkit_web_context_prefetch_dns(context.get(), host);
    g_uri_unref(api);
  }
  return context;
}

// The pattern of the page's URLs for WebKit's user scripts, which match hosts
// without their port ("http://127.0.0.1:1420" gives "http://127.0.0.1/*");
// the IPC endpoint still checks the exact origin.
std::string page_pattern(std::string_view origin) {
  const auto host_start = origin.find("://");
  const auto port = origin.rfind(':');
  if (host_start != std::string_view::npos && port > host_start + 2)
    origin = origin.substr(0, port);
  return std::string(origin) + "/*";
}

GObjectPtr<WebKitUserContentManager> make_content(const MainWindowSetup& setup) {
  GObjectPtr<WebKitUserContentManager> content(webkit_user_content_manager_new());
  const auto script = bridge_script(kIpcOrigin);
  const std::string pattern = page_pattern(setup.page_origin);
  const std::array<const char*, 2> allowed{pattern.c_str(), nullptr};
  WebKitUserScript* bridge =
      webkit_user_script_new(script.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allowed.data(), nullptr);
  webkit_user_content_manager_add_script(content.get(), bridge);
  webkit_user_script_unref(bridge);
  return content;
}

void set_icons() {
  GList* icons = nullptr;
  for (const char* size : {"256", "128", "64", "48", "32", "16"}) {
    const std::string resource = std::string("/work.mirtel.work/icons/") + size + ".png";
    if (GdkPixbuf* icon = gdk_pixbuf_new_from_resource(resource.c_str(), nullptr)) {
      icons = g_list_append(icons, icon);
    }
  }
  gtk_window_set_default_icon_list(icons);
  g_list_free_full(icons, g_object_unref);
}

}  // namespace

MainWindow::MainWindow(const MainWindowSetup& setup)
    : context_(make_context(setup)), page_origin_(setup.page_origin), page_uri_(setup.start_url) {
  set_icons();
  auto content = make_content(setup);
  auto* view = GTK_WIDGET(g_object_new(
      WEBKIT_TYPE_WEB_VIEW, "web-context", context_.get(), "user-content-manager", content.get(),
      "default-content-security-policy",
      setup.development_policy.empty() ? nullptr : setup.development_policy.c_str(), nullptr));
  view_ = WEBKIT_WEB_VIEW(view);
  WebKitSettings* settings = webkit_web_view_get_settings(view_);
  webkit_settings_set_enable_page_cache(settings, FALSE);
  // Forms and tables need no GPU compositing; drawing on the CPU keeps every
  // process smaller and starts faster, and avoids slow software GL where no
  // GPU is available (virtual machines, remote desktops).
  webkit_settings_set_hardware_acceleration_policy(settings,
                                                   WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  apply_page_rules(view_, setup.page_origin);
  g_signal_connect(view, "web-process-terminated", G_CALLBACK(on_web_process_ended), this);
  g_signal_connect(view, "notify::uri", G_CALLBACK(on_uri_changed), this);

  window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  g_object_add_weak_pointer(G_OBJECT(window_), reinterpret_cast<gpointer*>(&window_));
  auto* window = GTK_WINDOW(window_);
  const std::string title(kMainWindow.title);
  gtk_window_set_title(window, title.c_str());
  gtk_window_set_role(window, std::string(kMainWindow.label).c_str());
  gtk_window_set_default_size(window, kMainWindow.width, kMainWindow.height);
  gtk_window_set_position(window, GTK_WIN_POS_CENTER);
  gtk_window_set_resizable(window, TRUE);
  gtk_window_set_decorated(window, TRUE);
  // The minimum applies to the web view, i.e. the window's inner size.
  gtk_widget_set_size_request(view, kMainWindow.min_width, kMainWindow.min_height);

  // The page, and in its place after repeated crashes a page of the window's own.
  stack_ = gtk_stack_new();
  gtk_stack_add_named(GTK_STACK(stack_), view, "page");
  gtk_stack_add_named(GTK_STACK(stack_), make_crash_page(), "crashed");
  gtk_container_add(GTK_CONTAINER(window), stack_);
  g_signal_connect(window_, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  g_signal_connect(window_, "key-press-event", G_CALLBACK(on_key), this);

  webkit_web_view_load_uri(view_, setup.start_url.c_str());
  gtk_widget_show_all(window_);
  gtk_stack_set_visible_child_name(GTK_STACK(stack_), "page");
  gtk_widget_grab_focus(view);
}

GtkWidget* MainWindow::make_crash_page() {
  auto* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 16);
  gtk_widget_set_halign(box, GTK_ALIGN_CENTER);
  gtk_widget_set_valign(box, GTK_ALIGN_CENTER);
  auto* label = gtk_label_new("Mirtel Work si è interrotto.");
  auto* button = gtk_button_new_with_label("Ricarica");
  gtk_widget_set_halign(button, GTK_ALIGN_CENTER);
  gtk_box_pack_start(GTK_BOX(box), label, FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(box), button, FALSE, FALSE, 0);
  g_signal_connect_swapped(button, "clicked", G_CALLBACK(+[](MainWindow* self) { self->reload(); }),
                           this);
  crash_button_ = button;
  return box;
}

void MainWindow::on_web_process_ended(WebKitWebView*, WebKitWebProcessTerminationReason reason,
                                      MainWindow* self) {
  if (reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API) return;
  const auto now = Clock::now();
  const bool again = self->last_crash_ && now - *self->last_crash_ < kCrashWindow;
  self->last_crash_ = now;
  std::cerr << "web process ended ("
            << (reason == WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT ? "memory limit" : "crash")
            << (again ? "), again within a minute: showing the crash page\n" : "): reloading\n");
  if (!again) {
    self->reload();
    return;
  }
  gtk_stack_set_visible_child_name(GTK_STACK(self->stack_), "crashed");
  gtk_widget_grab_focus(self->crash_button_);
}

void MainWindow::on_uri_changed(WebKitWebView* view, GParamSpec*, MainWindow* self) {
  const char* uri = webkit_web_view_get_uri(view);
  if (uri != nullptr && may_replace_page(uri, self->page_origin_)) self->page_uri_ = uri;
}

gboolean MainWindow::on_key(GtkWidget*, GdkEventKey* event, MainWindow* self) {
  // F5 and Ctrl+R reload from the crash page; the page handles its own keys.
  const bool crashed =
      g_strcmp0(gtk_stack_get_visible_child_name(GTK_STACK(self->stack_)), "crashed") == 0;
  const bool reload_key =
      event->keyval == GDK_KEY_F5 || ((event->state & GDK_CONTROL_MASK) != 0 &&
                                      (event->keyval == GDK_KEY_r || event->keyval == GDK_KEY_R));
  if (!crashed || !reload_key) return FALSE;
  self->reload();
  return TRUE;
}

void MainWindow::reload() {
  gtk_stack_set_visible_child_name(GTK_STACK(stack_), "page");
  // The application comes back on the route the user was on.
  webkit_web_view_load_uri(view_, page_uri_.c_str());
  gtk_widget_grab_focus(GTK_WIDGET(view_));
}

MainWindow::~MainWindow() {
  if (window_ != nullptr) {
    g_object_remove_weak_pointer(G_OBJECT(window_), reinterpret_cast<gpointer*>(&window_));
    // The event loop has ended already; do not end it again, and let no
    // signal reach this object while the window goes.
    g_signal_handlers_disconnect_by_func(window_, reinterpret_cast<gpointer>(gtk_main_quit),
                                         nullptr);
    g_signal_handlers_disconnect_by_data(window_, this);
    g_signal_handlers_disconnect_by_data(view_, this);
    gtk_widget_destroy(window_);
  }
}

void MainWindow::bring_forward() {
  if (window_ == nullptr) return;
  auto* window = GTK_WINDOW(window_);
  gtk_window_deiconify(window);
  gtk_widget_show(window_);
  // A real timestamp lets the window manager hand over the focus.
  guint32 time = GDK_CURRENT_TIME;
  GdkWindow* surface = gtk_widget_get_window(window_);
  if (surface != nullptr && GDK_IS_X11_WINDOW(surface)) time = gdk_x11_get_server_time(surface);
  gtk_window_present_with_time(window, time);
}

}  // namespace mirtel::shell::gtk
