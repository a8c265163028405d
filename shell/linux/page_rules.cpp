/*
 * Attaches navigation, window-creation and context-menu handlers to a web view. Each view gets a
 * PageRules record that the view owns through its object data. The decide-policy and create
 * handlers read that record's page origin, and an empty origin switches them to the stricter
 * print-window rules. Navigation actions are sorted by source and passed to decide_navigation, and
 * top-frame responses get a last check against may_replace_page. A permitted blank window is built
 * as a related view that gets the same rules with an empty origin, and the context menu is rebuilt
 * from a fixed table of editing actions.
 */
#include "linux/page_rules.hpp"

#include <array>
#include <iostream>
#include <memory>
#include <set>
#include <string_view>
#include <vector>

#include "core/navigation.hpp"
#include "core/security_policy.hpp"
#include "linux/gobject_ptr.hpp"

namespace mirtel::shell::gtk {

namespace {

// At most this many distinct origins are logged for each view; once it is reached, refusals go
// unreported, so a page that keeps trying cannot flood the output.
constexpr std::size_t kLoggedOriginsLimit = 64;

struct PageRules {
  std::string page_origin;  // empty: a print window
  // Origins log_refusal has already reported, kept so each one is logged only once.
  std::set<std::string> logged{};

  [[nodiscard]] bool print_window() const { return page_origin.empty(); }
};

PageRules& rules_of(gpointer data) { return *static_cast<PageRules*>(data); }

// A null request and a null URI both give an empty view, so callers never test for null.
std::string_view uri_of(WebKitURIRequest* request) {
  const char* uri = request != nullptr ? webkit_uri_request_get_uri(request) : nullptr;
  return uri != nullptr ? uri : "";
}

// "scheme://host:port" of a URI, so the log shows where a navigation went
// without its path or query, which may hold the user's data.
std::string origin_of(std::string_view uri) {
  const auto scheme_end = uri.find(':');
  if (scheme_end == std::string_view::npos) return std::string(uri.substr(0, 32));
  if (uri.substr(scheme_end, 3) != "://") return std::string(uri.substr(0, scheme_end + 1));
  const auto path = uri.find_first_of("/?#", scheme_end + 3);
  return std::string(uri.substr(0, path));
}

// Reports a refused navigation, once for each place it wanted to go.
void log_refusal(PageRules& rules, std::string_view uri, std::string_view what) {
  auto origin = origin_of(uri);
  // Once the set is full, insert is not even tried; a duplicate origin fails to insert and is not
  // logged again.
  if (rules.logged.size() >= kLoggedOriginsLimit || !rules.logged.insert(origin).second) return;
  std::cerr << "navigation refused: " << what << " to " << origin << '\n';
}

// decide_action and create_window both pass through here, so they reach the same answer, which the
// create signal needs in order to open a window.
Navigation decide(const PageRules& rules, std::string_view uri, NavigationSource source) {
  const auto decision = decide_navigation(uri, rules.page_origin, source, kFrameOrigins);
  // A print window opens nothing of its own but the browser.
  if (rules.print_window() && decision == Navigation::open_blank_window) return Navigation::refuse;
  return decision;
}

gboolean decide_action(PageRules& rules, WebKitPolicyDecision* decision, bool new_window) {
  auto* action = webkit_navigation_policy_decision_get_navigation_action(
      WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const auto uri = uri_of(webkit_navigation_action_get_request(action));
  // A script's click on a link is not the user's.
  const bool by_user =
      webkit_navigation_action_get_navigation_type(action) == WEBKIT_NAVIGATION_TYPE_LINK_CLICKED &&
      webkit_navigation_action_is_user_gesture(action);
  // A new-window request keeps that source even when the user clicked; only a same-window link
  // click made with a user gesture counts as user_link.
  const auto source = new_window ? NavigationSource::new_window
                      : by_user  ? NavigationSource::user_link
                                 : NavigationSource::other;
  switch (decide(rules, uri, source)) {
    case Navigation::proceed:
    case Navigation::open_blank_window:  // the "create" signal makes the window
      webkit_policy_decision_use(decision);
      return TRUE;
    case Navigation::open_in_browser:
      // The page's own navigation is ignored below, once the link has been handed to the browser.
      open_in_browser(std::string(uri));
      break;
    case Navigation::refuse:
      log_refusal(rules, uri, new_window ? "new window" : "navigation");
      break;
  }
  webkit_policy_decision_ignore(decision);
  // TRUE in every case: the decision has been used or ignored here, so WebKit's default handler
  // never runs for navigation actions.
  return TRUE;
}

// The last check before a document replaces the top frame: whatever reached
// this point through a redirect or a frame site is stopped here.
gboolean decide_response(PageRules& rules, WebKitPolicyDecision* decision) {
  auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
  // Subresources and frame documents go to the default handler; only the top frame's main document
  // is checked.
  if (webkit_response_policy_decision_is_main_frame_main_resource(response) == FALSE) return FALSE;
  const auto uri = uri_of(webkit_response_policy_decision_get_request(response));
  const bool allowed =
      rules.print_window() ? uri == "about:blank" : may_replace_page(uri, rules.page_origin);
  if (allowed) return FALSE;  // the default handler decides (show, download)
  log_refusal(rules, uri, "document");
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                          WebKitPolicyDecisionType type, gpointer data) {
  auto& rules = rules_of(data);
  switch (type) {
    case WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION:
      return decide_action(rules, decision, false);
    case WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION:
      return decide_action(rules, decision, true);
    case WEBKIT_POLICY_DECISION_TYPE_RESPONSE:
      return decide_response(rules, decision);
  }
  // Any other decision type is left to WebKit's default handling.
  return FALSE;
}

// --- the print window -------------------------------------------------------

void show_print_window(WebKitWebView* view, gpointer) {
  // Runs on ready-to-show. It uses the size the page asked for when both sides are positive, and
  // otherwise keeps the 820 by 900 default set in create_window.
  GtkWidget* window = gtk_widget_get_toplevel(GTK_WIDGET(view));
  GdkRectangle geometry{};
  webkit_window_properties_get_geometry(webkit_web_view_get_window_properties(view), &geometry);
  if (geometry.width > 0 && geometry.height > 0) {
    gtk_window_set_default_size(GTK_WINDOW(window), geometry.width, geometry.height);
  }
  gtk_widget_show_all(window);
}

void title_print_window(WebKitWebView* view, GParamSpec*, gpointer) {
  const char* title = webkit_web_view_get_title(view);
  gtk_window_set_title(GTK_WINDOW(gtk_widget_get_toplevel(GTK_WIDGET(view))),
                       title != nullptr ? title : "");
}

void close_print_window(WebKitWebView* view, gpointer) {
  // Destroying the toplevel takes the view, and with it the view's PageRules.
  gtk_widget_destroy(gtk_widget_get_toplevel(GTK_WIDGET(view)));
}

// window.print(): the system's print dialog for the window's document.
gboolean print_document(WebKitWebView* view, WebKitPrintOperation* operation, gpointer) {
  auto* window = GTK_WINDOW(gtk_widget_get_toplevel(GTK_WIDGET(view)));
  std::cerr << "print: opening the print dialog\n";
  webkit_print_operation_run_dialog(operation, window);
  // TRUE stops WebKit's own print handling.
  return TRUE;
}

GtkWidget* create_window(WebKitWebView* view, WebKitNavigationAction* action, gpointer data) {
  const auto& rules = rules_of(data);
  const auto uri = uri_of(webkit_navigation_action_get_request(action));
  // Repeats the new-window policy decision, so only a URI classified open_blank_window gets a
  // window.
  if (decide(rules, uri, NavigationSource::new_window) != Navigation::open_blank_window) {
    return nullptr;  // the policy decision already sent it to the browser or refused it
  }
  // A related view shares the page's process (the page writes into it), but
  // not its user content: the print window has no bridge.
  GObjectPtr<WebKitUserContentManager> no_scripts(webkit_user_content_manager_new());
  auto* print_view = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "related-view", view,
                                             "user-content-manager", no_scripts.get(), nullptr));
  // With an empty origin the print view can show only about:blank and cannot open further windows.
  apply_page_rules(WEBKIT_WEB_VIEW(print_view), {});
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  auto* parent = GTK_WINDOW(gtk_widget_get_toplevel(GTK_WIDGET(view)));
  gtk_window_set_transient_for(GTK_WINDOW(window), parent);
  // Transient for the main window and destroyed with it.
  gtk_window_set_destroy_with_parent(GTK_WINDOW(window), TRUE);
  gtk_window_set_default_size(GTK_WINDOW(window), 820, 900);
  gtk_container_add(GTK_CONTAINER(window), print_view);
  // The window stays hidden until WebKit signals ready-to-show.
  g_signal_connect(print_view, "ready-to-show", G_CALLBACK(show_print_window), nullptr);
  g_signal_connect(print_view, "notify::title", G_CALLBACK(title_print_window), nullptr);
  g_signal_connect(print_view, "close", G_CALLBACK(close_print_window), nullptr);
  g_signal_connect(print_view, "print", G_CALLBACK(print_document), nullptr);
  return print_view;
}

// --- context menu -------------------------------------------------------------

struct EditingEntry {
  WebKitContextMenuAction action;
  const char* label;
};

// Italian labels for the six editing actions kept in text fields.
constexpr std::array<EditingEntry, 6> kEditingEntries{{
    {WEBKIT_CONTEXT_MENU_ACTION_CUT, "Taglia"},
    {WEBKIT_CONTEXT_MENU_ACTION_COPY, "Copia"},
    {WEBKIT_CONTEXT_MENU_ACTION_PASTE, "Incolla"},
    {WEBKIT_CONTEXT_MENU_ACTION_PASTE_AS_PLAIN_TEXT, "Incolla come testo semplice"},
    {WEBKIT_CONTEXT_MENU_ACTION_DELETE, "Elimina"},
    {WEBKIT_CONTEXT_MENU_ACTION_SELECT_ALL, "Seleziona tutto"},
}};

// Linear search over the table; null for any action the table does not hold.
const EditingEntry* editing_entry(WebKitContextMenuAction action) {
  for (const auto& entry : kEditingEntries) {
    if (entry.action == action) return &entry;
  }
  return nullptr;
}

// Only the editing entries, with Italian labels, in text fields; no menu
// anywhere else (no Back, Reload or Inspect over the application).
gboolean context_menu(WebKitWebView*, WebKitContextMenu* menu, GdkEvent*, WebKitHitTestResult* hit,
                      gpointer) {
  // TRUE suppresses the menu outside editable content.
  if (webkit_hit_test_result_context_is_editable(hit) == FALSE) return TRUE;
  std::vector<const EditingEntry*> kept;
  // Entries keep the order WebKit built the menu in; the table only filters them and supplies the
  // labels.
  for (GList* item = webkit_context_menu_get_items(menu); item != nullptr; item = item->next) {
    const auto action =
        webkit_context_menu_item_get_stock_action(static_cast<WebKitContextMenuItem*>(item->data));
    if (const auto* entry = editing_entry(action)) kept.push_back(entry);
  }
  // An editable spot that offers none of the editing actions gets no menu either.
  if (kept.empty()) return TRUE;
  webkit_context_menu_remove_all(menu);
  for (const auto* entry : kept) {
    webkit_context_menu_append(menu, webkit_context_menu_item_new_from_stock_action_with_label(
                                         entry->action, entry->label));
  }
  // FALSE lets WebKit show the rebuilt menu.
  return FALSE;
}

}  // namespace

void open_in_browser(const std::string& uri) {
  // The argument vector is null-terminated as g_spawn_async requires; the const_casts are needed
  // because it takes gchar**.
  std::array<gchar*, 3> argv{const_cast<gchar*>("xdg-open"), const_cast<gchar*>(uri.c_str()),
                             nullptr};
  GError* raw = nullptr;
  // The child is found through PATH, not waited for, and its standard output is discarded; only a
  // failure to spawn is reported.
  if (g_spawn_async(nullptr, argv.data(), nullptr,
                    static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_STDOUT_TO_DEV_NULL),
                    nullptr, nullptr, nullptr, &raw) == FALSE) {
    const GErrorPtr error(raw);
    std::cerr << "cannot open the browser: " << error->message << '\n';
  }
}

void apply_page_rules(WebKitWebView* view, std::string page_origin) {
  auto owned = std::make_unique<PageRules>(PageRules{.page_origin = std::move(page_origin)});
  auto* rules = owned.get();
  // Lives as long as the view: freed with it.
  g_object_set_data_full(G_OBJECT(view), "mirtel-page-rules", owned.release(), [](gpointer data) {
    const std::unique_ptr<PageRules> done(static_cast<PageRules*>(data));
  });
  g_signal_connect(view, "decide-policy", G_CALLBACK(on_decide_policy), rules);
  g_signal_connect(view, "create", G_CALLBACK(create_window), rules);
  // The context-menu handler needs no rules, so it gets no data.
  g_signal_connect(view, "context-menu", G_CALLBACK(context_menu), nullptr);
}

}  // namespace mirtel::shell::gtk
