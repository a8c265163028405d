#pragma once

#include <string>
#include <string_view>

namespace mirtel::shell {

// The script placed into the top frame of the page at document start. It
// defines `window.mirtelShell.invoke(command, args, options)`, which posts the
// JSON arguments to `{ipc_origin}/{command}` and resolves with the JSON result
// or rejects with the command's error string.
[[nodiscard]] std::string bridge_script(std::string_view ipc_origin);

}  // namespace mirtel::shell
