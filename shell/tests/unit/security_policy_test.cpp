/*
 * Pins the exact content security policy strings for production and development, and how an API
 * origin maps to its WebSocket origin.
 */
#include "core/security_policy.hpp"

#include <gtest/gtest.h>

namespace mirtel::shell {
namespace {

TEST(SecurityPolicy, ProductionAdmitsTheApiOverHttpAndWebSocket) {
  // An http API origin appears in connect-src both as given and as its ws twin, after the ipc
  // entries, and frames are limited to the listed hosts.
  EXPECT_EQ(production_policy("http://127.0.0.1:8080", "ipc://localhost"),
            "default-src 'self'; "
            "connect-src 'self' ipc: ipc://localhost http://127.0.0.1:8080 ws://127.0.0.1:8080; "
            "img-src 'self' data: blob:; style-src 'self' 'unsafe-inline'; "
            "font-src 'self' data:; script-src 'self'; "
            "frame-src https://www.google.com https://maps.google.com https://consent.google.com; "
            "object-src 'none'; base-uri 'self'; form-action 'self'");
  // An https origin gets a wss twin, so the WebSocket scheme follows the API's scheme.
  EXPECT_EQ(production_policy("https://erp.example.com", "ipc://localhost"),
            "default-src 'self'; "
            "connect-src 'self' ipc: ipc://localhost https://erp.example.com "
            "wss://erp.example.com; "
            "img-src 'self' data: blob:; style-src 'self' 'unsafe-inline'; "
            "font-src 'self' data:; script-src 'self'; "
            "frame-src https://www.google.com https://maps.google.com https://consent.google.com; "
            "object-src 'none'; base-uri 'self'; form-action 'self'");
}

TEST(SecurityPolicy, DevelopmentAdmitsTheDevelopmentServerAndInlineScripts) {
  // Development adds the development server, with its ws twin, allows inline and eval scripts,
  // omits frame-src, and gives the API origin no ws twin.
  EXPECT_EQ(development_policy("http://localhost:1420", "http://127.0.0.1:8080", "ipc://localhost"),
            "default-src 'self' http://localhost:1420; "
            "connect-src 'self' ipc: ipc://localhost http://localhost:1420 ws://localhost:1420 "
            "http://127.0.0.1:8080; "
            "img-src 'self' data: blob:; style-src 'self' 'unsafe-inline'; "
            "font-src 'self' data:; script-src 'self' 'unsafe-inline' 'unsafe-eval'; "
            "object-src 'none'; base-uri 'self'; form-action 'self'");
}

TEST(SecurityPolicy, WebSocketOriginFollowsTheScheme) {
  EXPECT_EQ(websocket_origin("http://127.0.0.1:8080"), "ws://127.0.0.1:8080");
  EXPECT_EQ(websocket_origin("https://api.example.com"), "wss://api.example.com");
  // Any scheme other than http or https yields an empty string.
  EXPECT_EQ(websocket_origin("ftp://example.com"), "");
}

}  // namespace
}  // namespace mirtel::shell
