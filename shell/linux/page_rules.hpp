#pragma once

#include <webkit2/webkit2.h>

#include <string>

namespace mirtel::shell::gtk {

// Holds a web view to the program's rules: its top frame stays on the page
// origin (the user's clicks on web links go to the browser, nothing else
// leaves), only a blank window may be opened (the print window), and the
// context menu offers the editing entries in text fields only.
// `page_origin` is empty for a print window, whose page is the blank
// document its opener writes.
void apply_page_rules(WebKitWebView* view, std::string page_origin);

// Hands a web or mail link to the user's browser through xdg-open.
void open_in_browser(const std::string& uri);

}  // namespace mirtel::shell::gtk
