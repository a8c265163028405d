#pragma once

#include <webkit2/webkit2.h>

namespace mirtel::shell::gtk {

// Saves the downloads of `context`'s pages (exports, documents) where the
// user says: a save dialog opening in the Downloads folder with the suggested
// name, which asks before replacing a file. Cancelling writes nothing; the
// data goes to a hidden file next to the chosen one and is moved over it only
// when complete; a failure is told to the page that started the download.
void handle_downloads(WebKitWebContext* context);

}  // namespace mirtel::shell::gtk
