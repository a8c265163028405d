#pragma once

#include <string>
#include <string_view>

namespace mirtel::http {

// A Content-Disposition header that offers a download under the given name,
// whatever it holds (quotes, slashes, line breaks, any script):
// `attachment; filename="…"; filename*=UTF-8''…`. The plain name keeps only
// printable ASCII other than quote, backslash and slash (the rest becomes
// "_"); the encoded one carries the whole name as percent-encoded UTF-8.
std::string attachment_disposition(std::string_view file_name);

}  // namespace mirtel::http
