/*
 * Builds the script that gives the page window.mirtelShell.invoke by filling the IPC origin into a
 * fixed JavaScript template. The template captures fetch and the JSON methods at load, so later
 * changes the page makes to them do not reach invoke. The property is defined non-writable and
 * non-configurable, so the page cannot swap it out.
 */
#include "core/bridge_script.hpp"

#include <nlohmann/json.hpp>

namespace mirtel::shell {

namespace {

// `ENDPOINT` is replaced by the IPC origin as a JSON string.
constexpr std::string_view kTemplate = R"js((() => {
  'use strict';
  // The application's own window only: a window the page opened (the print
  // window, which WebKit gives the opener's scripts) gets no bridge.
  if (window.opener !== null || window.location.protocol === 'about:') return;
  if (Object.prototype.hasOwnProperty.call(window, 'mirtelShell')) return;
  const endpoint = ENDPOINT + '/';
  const post = window.fetch.bind(window);
  const parse = JSON.parse;
  const stringify = JSON.stringify;
  async function invoke(command, args = {}, options = {}) {
    void options;
    const response = await post(endpoint + encodeURIComponent(String(command)), {
      method: 'POST',
      body: stringify(args ?? {}),
      cache: 'no-store',
      credentials: 'omit',
    });
    const text = await response.text();
    if (!response.ok) throw text;
    return text === '' ? null : parse(text);
  }
  Object.defineProperty(window, 'mirtelShell', {
    value: Object.freeze({ invoke }),
    enumerable: false,
    configurable: false,
    writable: false,
  });
})();
)js";

}  // namespace

std::string bridge_script(std::string_view ipc_origin) {
  std::string script(kTemplate);
  const std::string_view placeholder = "ENDPOINT";
  // The origin goes in as a quoted JSON string, so quotes or backslashes in it cannot break the
  // script. find locates the template's single ENDPOINT.
  script.replace(script.find(placeholder), placeholder.size(),
                 nlohmann::json(std::string(ipc_origin)).dump());
  return script;
}

}  // namespace mirtel::shell
