/*
 * Runs the whole server on one io_context shared by config.threads threads, the calling thread
 * included. It binds the listener, reports the real URL, and installs a SIGINT/SIGTERM handler
 * that stops the context. It then waits for every thread before stopping the Api's workers.
 */
#include "transport/server.hpp"

#include <spdlog/spdlog.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/address.hpp>
#include <boost/asio/signal_set.hpp>
#include <csignal>
#include <memory>
#include <thread>
#include <vector>

#include "transport/listener.hpp"

namespace mirtel::transport {
namespace net = boost::asio;

void run_server(app::Api& api, const ServerConfig& config, const ListeningCallback& on_listening) {
  // A configured 0 still gets one thread.
  const unsigned threads = std::max(1U, config.threads);
  net::io_context context{static_cast<int>(threads)};
  const auto address = net::ip::make_address(config.host);
  auto listener = std::make_shared<Listener>(context, net::ip::tcp::endpoint{address, config.port},
                                             api, config.max_connections);
  listener->run();

  // Read after binding, so port 0 reports the port actually chosen.
  const auto bound = listener->local_endpoint();
  const auto host = bound.address().is_v6() ? "[" + bound.address().to_string() + "]"
                                            : bound.address().to_string();
  on_listening("http://" + host + ":" + std::to_string(bound.port()));

  net::signal_set signals(context, SIGINT, SIGTERM);
  signals.async_wait([&context](const boost::system::error_code&, int signal) {
    spdlog::info("signal {} received, stopping", signal);
    // stop() makes every run() call return, in the workers as well as here.
    context.stop();
  });

  std::vector<std::thread> workers;
  workers.reserve(threads - 1);
  // threads - 1 extra runners; the caller is the last.
  for (unsigned i = 1; i < threads; ++i) workers.emplace_back([&context] { context.run(); });
  context.run();
  for (auto& worker : workers) worker.join();
  // Before the context ends: a hashing thread may still post an answer to it.
  api.stop_workers();
}

}  // namespace mirtel::transport
