// Mirtel Work: one window with a web view showing the interface compiled into
// the program. Start-up order: claim the single instance (a second start only
// brings the running window forward), set up the bridge commands, load the
// build-time configuration, then open the window and run the event loop.

#include <glib-unix.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>

#include "core/app_identity.hpp"
#include "core/asset_service.hpp"
#include "core/bridge.hpp"
#include "core/build_settings.hpp"
#include "core/device_token_store.hpp"
#include "core/private_files.hpp"
#include "core/security_policy.hpp"
#include "linux/main_window.hpp"
#include "linux/second_start_listener.hpp"
#include "linux/single_instance.hpp"
#include "linux/user_folders.hpp"
#include "linux/web_schemes.hpp"

namespace {

using namespace mirtel::shell;  // NOLINT(google-build-using-namespace)

constexpr std::chrono::milliseconds kForwardTimeout{10000};

SecondStart this_start(int argc, char** argv) {
  std::error_code error;
  SecondStart start{.working_directory = std::filesystem::current_path(error).string(),
                    .arguments = {}};
  for (int i = 1; i < argc; ++i) start.arguments.emplace_back(argv[i]);
  return start;
}

int fatal(std::string_view detail) {
  std::cerr << kFatalMessage << ": " << detail << '\n';
  return 1;
}

gboolean quit_loop(gpointer) {
  gtk_main_quit();
  return G_SOURCE_CONTINUE;
}

}  // namespace

int main(int argc, char** argv) {
  // 1. Single instance: a second start forwards itself and ends here.
  std::optional<linux_host::InstanceServer> server;
  if (auto folder = linux_host::instance_folder(); folder.ok()) {
    auto startup = linux_host::claim_single_instance(folder.value(), kAppIdentifier,
                                                     this_start(argc, argv), kForwardTimeout);
    if (!startup.diagnostic.empty()) std::cerr << startup.diagnostic << '\n';
    if (startup.forwarded) return 0;
    server = std::move(startup.server);
  } else {
    std::cerr << "single_instance " << folder.error().message << '\n';
  }

  // 2. The page's commands.
  const DeviceTokenStore store(linux_host::config_folder);
  const auto settings = build_settings();
  const bool development = !settings.dev_server_origin.empty();
  const std::string page_origin(development ? settings.dev_server_origin : gtk::kPageOrigin);
  const Bridge bridge(store, page_origin);

  // 3. The build-time configuration.
  const AssetService assets(compiled_assets(),
                            production_policy(settings.api_origin, gtk::kIpcOrigin), expand);
  const auto data = linux_host::data_folder();
  if (!data.ok()) return fatal(data.error().message);
  const auto cache = linux_host::cache_folder();
  if (!cache.ok()) return fatal(cache.error().message);
  // The web view's storage holds the session and device tokens: keep it
  // owner-only like the token file. WebKit reports its own failures later.
  (void)make_private_dirs(data.value());
  (void)make_private_dirs(cache.value());

  // 4. The window and the event loop. GTK reads nothing from the command line.
  g_set_prgname(std::string(kAppIdentifier).c_str());
  g_set_application_name(std::string(kProductName).c_str());
  if (gtk_init_check(nullptr, nullptr) == FALSE) return fatal("cannot open the display");

  gtk::MainWindow window({
      .assets = assets,
      .bridge = bridge,
      .data_folder = data.value(),
      .cache_folder = cache.value(),
      .start_url = page_origin + "/",
      .page_origin = page_origin,
      .api_origin = std::string(settings.api_origin),
      .development_policy = development ? development_policy(settings.dev_server_origin,
                                                             settings.api_origin, gtk::kIpcOrigin)
                                        : std::string(),
  });
  std::optional<gtk::SecondStartListener> listener;
  if (server) listener.emplace(*server, [&window](const SecondStart&) { window.bring_forward(); });
  g_unix_signal_add(SIGTERM, quit_loop, nullptr);
  g_unix_signal_add(SIGINT, quit_loop, nullptr);

  gtk_main();
  return 0;
}
