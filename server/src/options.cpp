/*
 * Reads the server's command line with CLI11 into ServerOptions and checks what the parser alone
 * cannot. parse_options lets CLI11 fill the options first, then validates the listen text with
 * parse_listen_address, refuses a non-loopback address unless --public is set (is_loopback), and
 * derives the key file from the database when none is given. Values bound straight to
 * ServerOptions fields are written during parsing, even when a later check ends the run. Listen,
 * database, key file and static folder are stored only after every check has passed. A wrong value
 * prints one line to standard error and answers exit code 2.
 */
#include "options.hpp"

#include <arpa/inet.h>

#include <CLI/CLI.hpp>
#include <array>
#include <charconv>

namespace mirtel {

// Splits at the last colon so an unbracketed IPv6 host keeps its own colons: "[::1]:8080" and
// "::1:8080" both give host "::1" and port 8080. A colon at position 0, as in ":8080", is refused
// because the host would be empty.
std::optional<ListenAddress> parse_listen_address(std::string_view text) {
  const auto colon = text.rfind(':');
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  std::string host(text.substr(0, colon));
  const auto port_text = text.substr(colon + 1);
  unsigned port = 0;
  // from_chars must consume the whole port text. "80x" stops early and "99999" parses but exceeds
  // 65535, so both are refused. Port 0 is accepted.
  const auto [end, error] =
      std::from_chars(port_text.data(), port_text.data() + port_text.size(), port);
  if (error != std::errc() || end != port_text.data() + port_text.size() || port > 65535 ||
      port_text.empty()) {
    return std::nullopt;
  }
  // Brackets are stripped only when both are present, so "[::1" stays as it is and then fails the
  // address test.
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']')
    host = host.substr(1, host.size() - 2);
  if (host == "localhost") host = "127.0.0.1";
  // The buffer is only a target for inet_pton. The text that parsed as IPv4 or IPv6 is what gets
  // returned, not these bytes.
  std::array<unsigned char, 16> buffer{};
  if (inet_pton(AF_INET, host.c_str(), buffer.data()) != 1 &&
      inet_pton(AF_INET6, host.c_str(), buffer.data()) != 1) {
    return std::nullopt;
  }
  return ListenAddress{host, static_cast<std::uint16_t>(port)};
}

bool is_loopback(const std::string& ip_literal) {
  std::array<unsigned char, 16> bytes{};
  // Any IPv4 address whose first byte is 127 counts as loopback, for example 127.0.0.53. For IPv6
  // only ::1 counts, compared byte by byte. Text that is neither, such as a host name, answers
  // false.
  if (inet_pton(AF_INET, ip_literal.c_str(), bytes.data()) == 1) return bytes[0] == 127;
  if (inet_pton(AF_INET6, ip_literal.c_str(), bytes.data()) == 1) {
    constexpr std::array<unsigned char, 16> kLoopback{0, 0, 0, 0, 0, 0, 0, 0,
                                                      0, 0, 0, 0, 0, 0, 0, 1};
    return bytes == kLoopback;
  }
  return false;
}

std::optional<int> parse_options(int argc, char** argv, ServerOptions& options) {
  CLI::App app{
      "Mirtel Work stand-in ERP server: the REST API under /api/v1 and the realtime WebSocket."};
  // The listen text starts from a fixed default rather than from options.listen. The database
  // default is copied from options, so the help shows the struct's value.
  std::string listen = "127.0.0.1:8080";
  std::string database = options.database;
  std::string key_file;
  std::string static_dir;
  app.add_option("--listen", listen, "Address and port to listen on (port 0 picks a free one)")
      ->capture_default_str();
  app.add_option("--db", database,
                 "SQLite database file, created and migrated when new, or a postgresql:// URL")
      ->capture_default_str();
  app.add_option("--key-file", key_file,
                 "Secret key of the token hashes, created when missing (default: the SQLite "
                 "file + .key, or mirtel-server.key with PostgreSQL)");
  app.add_flag("--demo", options.demo,
               "Seed the demo companies and accounts into an empty database");
  app.add_option("--demo-password", options.demo_password, "Password of every demo account")
      ->capture_default_str();
  app.add_option("--demo-employees", options.demo_employees,
                 "Extra generated employees for load tests")
      ->check(CLI::Range(0, 1000000))
      ->capture_default_str();
  app.add_option("--demo-sessions", options.demo_sessions,
                 "Extra generated time-clock sessions this year for load tests")
      ->check(CLI::Range(0, 1000000))
      ->capture_default_str();
  app.add_option("--demo-payments", options.demo_payments,
                 "Extra generated employee payments over the last year for load tests")
      ->check(CLI::Range(0, 10000000))
      ->capture_default_str();
  app.add_option("--demo-requests", options.demo_requests,
                 "Extra generated staff requests this year for load tests")
      ->check(CLI::Range(0, 1000000))
      ->capture_default_str();
  app.add_flag("--dev", options.dev,
               "Development mode: sign-in codes in the answers, mail in GET /api/v1/dev/outbox, "
               "/api/v1/dev tools");
  // 0 means the option was not given, because the range check refuses an explicit 0.
  int dev_pulse_ms = 0;
  // Hidden: lets tests see the sockets' pulse without waiting 20 s.
  app.add_option("--dev-pulse-ms", dev_pulse_ms, "Pulse interval of the sockets (with --dev)")
      ->check(CLI::Range(50, 600000))
      ->group("");
  app.add_option("--static", static_dir, "Serve the client's browser build from this folder at /")
      ->check(CLI::ExistingDirectory);
  app.add_option(
      "--allow-origin", options.allowed_origins,
      "Page origin allowed to call the API with credentials (repeatable), e.g. app://localhost");
  app.add_flag("--public", options.allow_public,
               "Allow listening on an address other than loopback");
  app.add_flag("--print-routes", options.print_routes,
               "Print the API's routes as JSON (with --dev the development ones too) and exit");
  app.add_option("--public-host", options.public_hosts,
                 "A name clients call the server by besides localhost and the listen address "
                 "(repeatable), e.g. erp.example.com");
  app.add_option("--max-connections", options.max_connections,
                 "Open connections at most; further ones wait until one closes (default 2000, "
                 "or less under a low descriptor limit)")
      ->check(CLI::Range(16, 1000000));
  // app.exit prints the help or the parse error and answers the matching code, which is 0 for
  // --help.
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    return app.exit(error);
  }

  const auto address = parse_listen_address(listen);
  if (!address) {
    std::cerr << "--listen: expected HOST:PORT with an IP address or localhost, got \"" << listen
              << "\"\n";
    return 2;
  }
  if (!is_loopback(address->host) && !options.allow_public) {
    std::cerr << "--listen: " << address->host
              << " is not a loopback address; add --public to serve other machines\n";
    return 2;
  }
  if (options.demo_password.empty()) {
    std::cerr << "--demo-password must not be empty\n";
    return 2;
  }
  // A shorter pulse is accepted only together with --dev; otherwise pulse_interval keeps its
  // default.
  if (dev_pulse_ms != 0) {
    if (!options.dev) {
      std::cerr << "--dev-pulse-ms is a development option: add --dev\n";
      return 2;
    }
    options.pulse_interval = std::chrono::milliseconds(dev_pulse_ms);
  }
  options.listen = *address;
  options.database = database;
  // An explicit --key-file wins. Otherwise a PostgreSQL URL (either scheme) uses one fixed
  // relative file name, and a SQLite path gets ".key" appended, e.g. --db data/erp.db gives
  // data/erp.db.key.
  if (!key_file.empty()) {
    options.key_file = key_file;
  } else if (database.starts_with("postgresql://") || database.starts_with("postgres://")) {
    options.key_file = "mirtel-server.key";
  } else {
    options.key_file = database + ".key";
  }
  if (!static_dir.empty()) options.static_dir = static_dir;
  return std::nullopt;
}

}  // namespace mirtel
