/*
 * Checks HostPolicy::allows and is_loopback_host against one table of Host headers, with the
 * request arriving on local port 8080 unless stated.
 */
#include "http/host_check.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace mirtel::http {
namespace {

Request request_to(std::optional<std::string> host, unsigned port = 8080) {
  Request request;
  request.local_port = port;
  if (host) request.headers.add("Host", *host);
  return request;
}

TEST(HostPolicy, AnswersOnlyItsOwnNames) {
  const HostPolicy policy("192.168.1.5", {"erp.example.com"});
  struct Case {
    std::optional<std::string> host;
    bool allowed;
    bool loopback;
  };
  const Case cases[] = {
      {"127.0.0.1:8080", true, true},
      {"LOCALHOST:8080", true, true},
      {"[::1]:8080", true, true},
      {"192.168.1.5:8080", true, false},
      {"erp.example.com", true, false},
      {"ERP.example.com:443", true, false},
      {"localhost:8081", false, false},
      {"localhost", false, false},  // port 80 implied
      {"attacker.example:8080", false, false},
      {"127.0.0.1.nip.io:8080", false, false},
      {"localhost.:8080", false, false},
      {"[::1:8080", false, false},
      {"127.0.0.1:80x", false, false},
      {"127.0.0.1:", false, false},
      {"", false, false},
      {std::nullopt, false, false},
  };
  for (const auto& c : cases) {
    const auto request = request_to(c.host);
    EXPECT_EQ(policy.allows(request), c.allowed) << c.host.value_or("(none)");
    EXPECT_EQ(is_loopback_host(request), c.loopback) << c.host.value_or("(none)");
  }
  EXPECT_TRUE(policy.allows(request_to("localhost", 80)));
  // A policy built for ::1 matches the bracketed form.
  EXPECT_TRUE(HostPolicy("::1", {}).allows(request_to("[::1]:8080")));
}

}  // namespace
}  // namespace mirtel::http
