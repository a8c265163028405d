/*
 * Answers WebKit's requests on the page scheme and the IPC scheme. register_schemes marks both
 * schemes secure and CORS-enabled, then registers serve_asset for the page scheme and serve_bridge
 * for the IPC scheme, passing the AssetService and the Bridge as the handlers' user data. Each
 * handler refuses any host other than localhost, takes the percent-decoded path and hands it to
 * the core service. respond then wraps the resulting body in a GBytes-backed stream and finishes
 * the request with the status, the content type and any extra headers. Every bridge answer carries
 * the headers from bridge_headers, refusals included.
 */
#include "linux/web_schemes.hpp"

#include <libsoup/soup.h>

#include <array>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "linux/gobject_ptr.hpp"

namespace mirtel::shell::gtk {

namespace {

// Largest request body read_body accepts: 1 << 20 = 1,048,576 bytes. A larger body makes
// serve_bridge answer 413.
constexpr gsize kBodyLimit = 1 << 20;

using Headers = std::vector<std::pair<const char*, std::string>>;

// Hands `body` to a GBytes without copying it.
GBytes* take_bytes(std::string body) {
  // The string moves to the heap so its buffer keeps a fixed address. The GBytes points into that
  // buffer and owns the string through the free function, which deletes it when the last reference
  // goes.
  auto owned = std::make_unique<std::string>(std::move(body));
  // Data and size go into locals first because the call's arguments are evaluated in no fixed
  // order, and owned is null once release() has run.
  const auto* data = owned->data();
  const auto size = owned->size();
  return g_bytes_new_with_free_func(
      data, size,
      [](gpointer text) {
        // Wrapping the pointer in a unique_ptr deletes the string as the lambda returns.
        const std::unique_ptr<std::string> done(static_cast<std::string*>(text));
      },
      owned.release());
}

// Sends the answer. The content type goes both into the response and into an
// explicit header: without the header, fetch() in the page sees none.
void respond(WebKitURISchemeRequest* request, int status, std::string body,
             std::string_view content_type, const Headers& extra) {
  // The length is read before body is moved away. It becomes the stream size given to the
  // response.
  const auto size = static_cast<gint64>(body.size());
  GBytes* bytes = take_bytes(std::move(body));
  GObjectPtr<GInputStream> stream(g_memory_input_stream_new_from_bytes(bytes));
  // The memory stream keeps its own reference to the bytes, so dropping this one leaves the stream
  // as their owner.
  g_bytes_unref(bytes);
  GObjectPtr<WebKitURISchemeResponse> response(webkit_uri_scheme_response_new(stream.get(), size));
  const std::string type(content_type);
  webkit_uri_scheme_response_set_status(response.get(), static_cast<guint>(status), nullptr);
  webkit_uri_scheme_response_set_content_type(response.get(), type.c_str());
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", type.c_str());
  // Extra headers follow Content-Type in the order given. Append adds a name again rather than
  // replacing it.
  for (const auto& [name, value] : extra) soup_message_headers_append(headers, name, value.c_str());
  webkit_uri_scheme_response_set_http_headers(response.get(), headers);  // takes the headers
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

// A refusal is UTF-8 text whose body is the reason, so the page can show the message. The status
// and any extra headers pass through unchanged.
void refuse(WebKitURISchemeRequest* request, int status, std::string_view why,
            const Headers& extra = {}) {
  respond(request, status, std::string(why), "text/plain; charset=utf-8", extra);
}

// Every bridge answer, refusals included: the page reads the error string,
// any other origin reads nothing.
Headers bridge_headers(const Bridge& bridge) {
  // Only page_origin may read the answers. Vary: Origin stops a cache from reusing an answer for
  // another origin, and no-store keeps answers out of caches altogether.
  return {{"Cache-Control", "no-store"},
          {"Access-Control-Allow-Origin", bridge.page_origin()},
          {"Access-Control-Allow-Methods", "POST"},
          {"Access-Control-Allow-Headers", "Content-Type"},
          {"Vary", "Origin"}};
}

// True only when the URI parses and its host is exactly "localhost", compared case-sensitively. An
// unparsable URI or a URI without a host counts as foreign.
bool from_localhost(WebKitURISchemeRequest* request) {
  GUri* uri = g_uri_parse(webkit_uri_scheme_request_get_uri(request), G_URI_FLAGS_NONE, nullptr);
  if (uri == nullptr) return false;
  const char* host = g_uri_get_host(uri);
  const bool local = host != nullptr && std::string_view(host) == "localhost";
  g_uri_unref(uri);
  return local;
}

// A null path becomes "/". Decoding refuses an escaped '/' and malformed escapes, and the raw path
// is used instead: "/a%20b" gives "/a b", while "/a%2Fb" stays "/a%2Fb".
std::string decoded_path(WebKitURISchemeRequest* request) {
  const char* raw = webkit_uri_scheme_request_get_path(request);
  if (raw == nullptr) return "/";
  GCharPtr decoded(g_uri_unescape_string(raw, "/"));
  return decoded ? std::string(decoded.get()) : std::string(raw);
}

// The request body, at most kBodyLimit bytes; nullopt when larger or unreadable.
std::optional<std::string> read_body(WebKitURISchemeRequest* request) {
  GObjectPtr<GInputStream> stream(webkit_uri_scheme_request_get_http_body(request));
  std::string body;
  // A request with no body stream gives an empty body, not an error.
  if (!stream) return body;
  std::array<char, 4096> chunk{};
  for (;;) {
    // Blocking reads of up to 4096 bytes each. A negative count is a read error, and zero is the
    // end of the stream.
    const gssize got =
        g_input_stream_read(stream.get(), chunk.data(), chunk.size(), nullptr, nullptr);
    if (got < 0) return std::nullopt;
    if (got == 0) return body;
    body.append(chunk.data(), static_cast<std::size_t>(got));
    // The limit is checked after each append. A body of exactly kBodyLimit bytes passes, and one
    // byte more fails without reading to the end.
    if (body.size() > kBodyLimit) return std::nullopt;
  }
}

void serve_asset(WebKitURISchemeRequest* request, gpointer data) {
  const auto& assets = *static_cast<const AssetService*>(data);
  // A foreign host gets the same 404 as a missing asset.
  if (!from_localhost(request)) return refuse(request, 404, "not found");
  try {
    auto asset = assets.serve(decoded_path(request));
    if (!asset) return refuse(request, 404, "not found");
    Headers headers;
    // Only an asset that has a security_policy gets a Content-Security-Policy header.
    if (asset->security_policy) {
      headers.emplace_back("Content-Security-Policy", std::string(*asset->security_policy));
    }
    respond(request, 200, std::move(asset->body), asset->content_type, headers);
  } catch (const std::exception& error) {
    // Any standard exception raised while serving becomes a 500 whose text is the exception's
    // message. A failed expansion is one such case.
    refuse(request, 500, error.what());
  }
}

void serve_bridge(WebKitURISchemeRequest* request, gpointer data) {
  const auto& bridge = *static_cast<const Bridge*>(data);
  // The headers are built before any check, so the 404 and 413 refusals carry them as well.
  const auto headers = bridge_headers(bridge);
  if (!from_localhost(request)) return refuse(request, 404, "not found", headers);
  const char* method = webkit_uri_scheme_request_get_http_method(request);
  const char* origin = nullptr;
  // A request without an Origin header reaches the bridge with an empty origin.
  if (SoupMessageHeaders* request_headers = webkit_uri_scheme_request_get_http_headers(request)) {
    origin = soup_message_headers_get_one(request_headers, "Origin");
  }
  const auto path = decoded_path(request);
  // The body is read before the bridge judges origin, method or command, so an oversized body gets
  // 413 in every case.
  const auto body = read_body(request);
  if (!body) return refuse(request, 413, "request too large", headers);
  // The command is the decoded path without its leading slash, so "/save_device_token" becomes
  // "save_device_token". A missing method counts as GET.
  const auto reply = bridge.handle({
      .origin = origin != nullptr ? origin : "",
      .method = method != nullptr ? method : "GET",
      .command = std::string_view(path).substr(path.starts_with('/') ? 1 : 0),
      .body = *body,
  });
  respond(request, reply.status, reply.body, reply.content_type, headers);
}

}  // namespace

void register_schemes(WebKitWebContext* context, const AssetService& assets, const Bridge& bridge) {
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  // Both schemes get the secure and CORS marks before either handler is registered.
  for (const char* scheme : {kPageScheme, kIpcScheme}) {
    webkit_security_manager_register_uri_scheme_as_secure(security, scheme);
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme);
  }
  // The handlers only read through these pointers; the caller keeps both alive.
  webkit_web_context_register_uri_scheme(context, kPageScheme, serve_asset,
                                         const_cast<AssetService*>(&assets), nullptr);
  // The destroy notifier is nullptr, so the context never frees the services. The caller owns
  // them.
  webkit_web_context_register_uri_scheme(context, kIpcScheme, serve_bridge,
                                         const_cast<Bridge*>(&bridge), nullptr);
}

}  // namespace mirtel::shell::gtk
