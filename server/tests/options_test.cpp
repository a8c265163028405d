#include "options.hpp"

#include <gtest/gtest.h>

namespace mirtel {
namespace {

TEST(ListenAddress, ParsesHostAndPort) {
  struct Case {
    std::string_view text;
    std::optional<std::string> host;
    std::uint16_t port;
  };
  const Case cases[] = {
      {"127.0.0.1:8080", "127.0.0.1", 8080},
      {"localhost:0", "127.0.0.1", 0},
      {"[::1]:9000", "::1", 9000},
      {"0.0.0.0:80", "0.0.0.0", 80},
      {"127.0.0.1", std::nullopt, 0},
      {"127.0.0.1:", std::nullopt, 0},
      {":8080", std::nullopt, 0},
      {"127.0.0.1:65536", std::nullopt, 0},
      {"127.0.0.1:80x", std::nullopt, 0},
      {"example.com:80", std::nullopt, 0},
  };
  for (const auto& c : cases) {
    const auto parsed = parse_listen_address(c.text);
    ASSERT_EQ(parsed.has_value(), c.host.has_value()) << c.text;
    // Cases that must fail carry port 0, which is never compared.
    if (!parsed) continue;
    EXPECT_EQ(parsed->host, *c.host) << c.text;
    EXPECT_EQ(parsed->port, c.port) << c.text;
  }
}

TEST(ListenAddress, OnlyLoopbackCountsAsLocal) {
  for (const auto* host : {"127.0.0.1", "127.1.2.3", "::1"}) EXPECT_TRUE(is_loopback(host)) << host;
  for (const auto* host : {"0.0.0.0", "192.168.1.10", "::", "::ffff:10.0.0.1", "localhost"}) {
    EXPECT_FALSE(is_loopback(host)) << host;
  }
}

}  // namespace
}  // namespace mirtel
