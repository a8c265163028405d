#include "linux/main_window.hpp"

#include <gdk/gdkx.h>

#include <array>
#include <string_view>

#include "core/app_identity.hpp"
#include "core/bridge_script.hpp"
#include "core/navigation.hpp"
#include "linux/web_schemes.hpp"

namespace mirtel::shell::gtk {

namespace {

// Hands a web or mail link to the user's browser.
void open_in_browser(GtkWidget* view, std::string_view uri) {
  const std::string target(uri);
  gtk_show_uri_on_window(GTK_WINDOW(gtk_widget_get_toplevel(view)), target.c_str(),
                         GDK_CURRENT_TIME, nullptr);
}

const char* request_uri(WebKitNavigationAction* action) {
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  return uri != nullptr ? uri : "";
}

struct PageContext {
  std::string page_origin;
};

gboolean decide_policy(WebKitWebView* view, WebKitPolicyDecision* decision,
                       WebKitPolicyDecisionType type, gpointer data) {
  const auto& page = *static_cast<const PageContext*>(data);
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
      type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    return FALSE;
  }
  auto* action = webkit_navigation_policy_decision_get_navigation_action(
      WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const std::string_view uri = request_uri(action);
  const bool by_user =
      type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION ||
      webkit_navigation_action_get_navigation_type(action) == WEBKIT_NAVIGATION_TYPE_LINK_CLICKED;
  switch (decide_navigation(uri, page.page_origin, by_user)) {
    case Navigation::proceed:
      return FALSE;
    case Navigation::open_in_browser:
      open_in_browser(GTK_WIDGET(view), uri);
      break;
    case Navigation::refuse:
      break;
  }
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

// A window the page opens for itself (a printable receipt written into a
// blank page): a plain window around a related web view.
void show_popup(WebKitWebView* view, gpointer) {
  GtkWidget* popup = gtk_widget_get_toplevel(GTK_WIDGET(view));
  GdkRectangle geometry{};
  webkit_window_properties_get_geometry(webkit_web_view_get_window_properties(view), &geometry);
  if (geometry.width > 0 && geometry.height > 0) {
    gtk_window_set_default_size(GTK_WINDOW(popup), geometry.width, geometry.height);
  }
  gtk_widget_show_all(popup);
}

void title_popup(WebKitWebView* view, GParamSpec*, gpointer) {
  const char* title = webkit_web_view_get_title(view);
  gtk_window_set_title(GTK_WINDOW(gtk_widget_get_toplevel(GTK_WIDGET(view))),
                       title != nullptr ? title : "");
}

void close_popup(WebKitWebView* view, gpointer) {
  gtk_widget_destroy(gtk_widget_get_toplevel(GTK_WIDGET(view)));
}

GtkWidget* create_popup(WebKitWebView* view, WebKitNavigationAction* action, gpointer data) {
  const auto& page = *static_cast<const PageContext*>(data);
  const std::string_view uri = request_uri(action);
  switch (decide_navigation(uri, page.page_origin, /*leaves_by_user=*/true)) {
    case Navigation::proceed:
      break;
    case Navigation::open_in_browser:
      open_in_browser(GTK_WIDGET(view), uri);
      return nullptr;
    case Navigation::refuse:
      return nullptr;
  }
  GtkWidget* popup_view = webkit_web_view_new_with_related_view(view);
  GtkWidget* popup = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_transient_for(GTK_WINDOW(popup),
                               GTK_WINDOW(gtk_widget_get_toplevel(GTK_WIDGET(view))));
  gtk_window_set_default_size(GTK_WINDOW(popup), 820, 900);
  gtk_container_add(GTK_CONTAINER(popup), popup_view);
  g_signal_connect(popup_view, "ready-to-show", G_CALLBACK(show_popup), nullptr);
  g_signal_connect(popup_view, "notify::title", G_CALLBACK(title_popup), nullptr);
  g_signal_connect(popup_view, "close", G_CALLBACK(close_popup), nullptr);
  return popup_view;
}

GObjectPtr<WebKitWebContext> make_context(const MainWindowSetup& setup) {
  GObjectPtr<WebKitWebsiteDataManager> data(
      webkit_website_data_manager_new("base-data-directory", setup.data_folder.c_str(),
                                      "base-cache-directory", setup.cache_folder.c_str(), nullptr));
  GObjectPtr<WebKitWebContext> context(
      webkit_web_context_new_with_website_data_manager(data.get()));
  // One page that loads everything from the program: keep caches small.
  webkit_web_context_set_cache_model(context.get(), WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  register_schemes(context.get(), setup.assets, setup.bridge);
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

MainWindow::MainWindow(const MainWindowSetup& setup) : context_(make_context(setup)) {
  set_icons();
  auto content = make_content(setup);
  auto* view = GTK_WIDGET(g_object_new(
      WEBKIT_TYPE_WEB_VIEW, "web-context", context_.get(), "user-content-manager", content.get(),
      "default-content-security-policy",
      setup.development_policy.empty() ? nullptr : setup.development_policy.c_str(), nullptr));
  WebKitSettings* settings = webkit_web_view_get_settings(WEBKIT_WEB_VIEW(view));
  webkit_settings_set_enable_page_cache(settings, FALSE);
  // Forms and tables need no GPU compositing; drawing on the CPU keeps every
  // process smaller and starts faster, and avoids slow software GL where no
  // GPU is available (virtual machines, remote desktops).
  webkit_settings_set_hardware_acceleration_policy(settings,
                                                   WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);

  // Lives as long as the view: freed with it.
  auto* page = new PageContext{setup.page_origin};  // NOLINT(cppcoreguidelines-owning-memory)
  g_object_set_data_full(G_OBJECT(view), "mirtel-page", page,
                         [](gpointer data) { delete static_cast<PageContext*>(data); });  // NOLINT
  g_signal_connect(view, "decide-policy", G_CALLBACK(decide_policy), page);
  g_signal_connect(view, "create", G_CALLBACK(create_popup), page);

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
  gtk_container_add(GTK_CONTAINER(window), view);
  g_signal_connect(window_, "destroy", G_CALLBACK(gtk_main_quit), nullptr);

  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), setup.start_url.c_str());
  gtk_widget_show_all(window_);
  gtk_widget_grab_focus(view);
}

MainWindow::~MainWindow() {
  if (window_ != nullptr) {
    g_object_remove_weak_pointer(G_OBJECT(window_), reinterpret_cast<gpointer*>(&window_));
    // The event loop has ended already; do not end it again.
    g_signal_handlers_disconnect_by_func(window_, reinterpret_cast<gpointer>(gtk_main_quit),
                                         nullptr);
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
