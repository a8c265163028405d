#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "realtime/event.hpp"

namespace mirtel {

struct ListenAddress {
  std::string host;  // an IP address literal
  std::uint16_t port = 0;
};

struct ServerOptions {
  ListenAddress listen{"127.0.0.1", 8080};
  // A SQLite file or a postgresql:// connection URL.
  std::string database = "mirtel-server.db";
  // The secret key of the token hashes; every instance on one database
  // needs the same one.
  std::filesystem::path key_file;
  bool demo = false;
  std::string demo_password = "mirtel-demo";
  int demo_employees = 0;
  int demo_sessions = 0;
  int demo_payments = 0;
  int demo_requests = 0;
  bool dev = false;
  // Interval of the sockets' pulse frames; only --dev may shorten it (tests).
  std::chrono::milliseconds pulse_interval = realtime::kPulseInterval;
  std::optional<std::filesystem::path> static_dir;
  std::vector<std::string> allowed_origins;
  bool allow_public = false;
  // Print the API's route table as JSON and exit (with dev: the development
  // routes too), without opening the database.
  bool print_routes = false;
  // Names (a proxy's or a DNS name) the server answers besides the loopback
  // names and the listen address.
  std::vector<std::string> public_hosts;
  // Open connections at most; more wait in the listen queue. 0: 2000, or
  // fewer when the descriptor limit is lower.
  int max_connections = 0;
};

// "127.0.0.1:8080", "[::1]:8080" or "localhost:8080" (taken as 127.0.0.1).
std::optional<ListenAddress> parse_listen_address(std::string_view text);
bool is_loopback(const std::string& ip_literal);

// Reads the command line. Answers the exit code when the program must stop
// (help shown, or an option is wrong), nullopt to go on.
std::optional<int> parse_options(int argc, char** argv, ServerOptions& options);

}  // namespace mirtel
