#pragma once

#include <string>

namespace mirtel {

// A random version-4 UUID in lower-case text: URL-safe record ids.
std::string new_id();

}  // namespace mirtel
