#pragma once

#include <string>
#include <string_view>

#include "core/device_token_store.hpp"
#include "core/result.hpp"

namespace mirtel::shell {

// The commands the page may call: JSON arguments in, JSON result out, or the
// command's error string.
[[nodiscard]] Result<std::string> run_command(const DeviceTokenStore& store,
                                              std::string_view command,
                                              std::string_view arguments_json);

// A request that reached the shell's IPC endpoint.
struct BridgeRequest {
  std::string_view origin;   // the Origin header; empty when absent
  std::string_view method;   // HTTP method
  std::string_view command;  // the path without its leading "/"
  std::string_view body;     // JSON arguments
};

// The answer to send back. Every answer, refusals included, carries the CORS
// headers of the page origin, so the page reads the error string while other
// origins read nothing.
struct BridgeReply {
  int status;
  std::string body;
  std::string_view content_type;
};

// Admits calls from the shell's own page only: any frame of any origin can
// send requests to the IPC endpoint (map frames, sandboxed previews), and only
// the Origin header, which a page cannot forge, tells them apart.
class Bridge {
 public:
  Bridge(const DeviceTokenStore& store, std::string page_origin)
      : store_(store), page_origin_(std::move(page_origin)) {}

  [[nodiscard]] const std::string& page_origin() const { return page_origin_; }
  [[nodiscard]] BridgeReply handle(const BridgeRequest& request) const;

 private:
  const DeviceTokenStore& store_;
  std::string page_origin_;
};

}  // namespace mirtel::shell
