#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>
#include <sys/resource.h>

#include <algorithm>
#include <exception>
#include <iostream>
#include <nlohmann/json.hpp>
#include <thread>

#include "app/api.hpp"
#include "app/routes.hpp"
#include "app/services.hpp"
#include "demo/demo_seeder.hpp"
#include "jobs/job_runner.hpp"
#include "jobs/server_jobs.hpp"
#include "options.hpp"
#include "realtime/outbox_listener.hpp"
#include "security/secrets.hpp"
#include "storage/database.hpp"
#include "storage/migrations.hpp"
#include "storage/sqlite_connection.hpp"
#include "transport/server.hpp"

namespace {

void prepare_database(const mirtel::storage::DatabaseLocation& location) {
  auto connection = mirtel::storage::open_connection(location);
  if (auto* sqlite = dynamic_cast<mirtel::storage::SqliteConnection*>(connection.get()))
    sqlite->enable_write_ahead_log();
  mirtel::storage::migrate(*connection, mirtel::storage::embedded_migrations());
}

// The connection cap: as given, or 2000 kept below the descriptor limit so
// that the database, the log and accept itself always find a descriptor.
int connection_cap(int given) {
  constexpr int kDefault = 2000;
  rlimit limit{};
  const bool known = getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY;
  const long long room = known ? static_cast<long long>(limit.rlim_cur) - 64 : kDefault;
  if (given != 0) {
    if (given > room) spdlog::warn("--max-connections {} is above the descriptor limit", given);
    return given;
  }
  if (room >= kDefault) return kDefault;
  const int capped = static_cast<int>(std::max(room, 16LL));
  spdlog::warn("descriptor limit {}: at most {} connections", limit.rlim_cur, capped);
  return capped;
}

int serve(const mirtel::ServerOptions& options) {
  using namespace mirtel;
  security::initialize_crypto();
  const auto location = storage::DatabaseLocation::parse(options.database);
  try {
    prepare_database(location);
  } catch (const storage::DatabaseError& error) {
    // One line naming the host (never the password); nothing was written.
    if (error.kind() != storage::DatabaseError::Kind::kUnavailable) throw;
    spdlog::critical("{}", error.what());
    return 2;
  }
  app::Services services(options.dev, security::TokenKeyring::load_or_create_key(options.key_file),
                         options.pulse_interval);

  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1U, 8U);
  // Argon2 takes a core and 64 MiB per hash: half the cores at most, so that
  // the network threads always have some.
  const unsigned hash_threads = std::clamp(std::thread::hardware_concurrency() / 2, 1U, 4U);
  storage::ConnectionPool pool(storage::connection_factory(location), threads + hash_threads + 1);
  if (options.demo) {
    const demo::DemoOptions demo_options{options.demo_password, options.demo_employees,
                                         options.demo_sessions, options.demo_payments,
                                         options.demo_requests};
    if (!demo::seed_demo(*pool.acquire(), demo_options, services.passwords(),
                         services.clock().now())) {
      spdlog::info("database already has accounts: demo data not seeded again");
    }
  }
  // Several instances may share a PostgreSQL database: events reach the
  // sockets through the shared outbox, and jobs run on one instance at a time.
  std::optional<realtime::OutboxListener> listener;
  if (location.engine == storage::Engine::kPostgres) {
    listener.emplace(location.target, services.hub());
    if (!listener->wait_until_listening(std::chrono::seconds(10)))
      spdlog::warn("realtime: not listening to the shared outbox yet");
  }
  jobs::JobRunner background(pool, services.clock(), services.hub(),
                             jobs::server_jobs(location.engine));

  std::optional<http::StaticSite> site;
  if (options.static_dir) site.emplace(*options.static_dir);
  if (options.dev)
    spdlog::warn("development mode: sign-in codes are returned in answers and kept in the outbox");

  app::Api api(services, pool, app::build_routes(options.dev),
               http::CorsPolicy(options.allowed_origins), std::move(site),
               http::HostPolicy(options.listen.host, options.public_hosts),
               {.hash_threads = hash_threads, .hash_queue = 32});
  transport::run_server(
      api,
      {options.listen.host, options.listen.port, threads, connection_cap(options.max_connections)},
      [](const std::string& url) { std::cout << "listening on " << url << std::endl; });
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Logs go to stderr; stdout carries only the "listening on" line.
  spdlog::set_default_logger(spdlog::stderr_color_mt("mirtel-server"));
  mirtel::ServerOptions options;
  if (const auto exit_code = mirtel::parse_options(argc, argv, options)) return *exit_code;
  if (options.print_routes) {
    std::cout << mirtel::app::describe_routes(mirtel::app::build_routes(options.dev)).dump(2)
              << '\n';
    return 0;
  }
  try {
    return serve(options);
  } catch (const std::exception& error) {
    spdlog::critical("{}", error.what());
    return 1;
  }
}
