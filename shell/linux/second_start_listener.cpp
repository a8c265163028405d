/*
 * Feeds forwarded starts into the GLib main loop. A watch on the instance server's listening
 * socket accepts every waiting connection. Each connection gets its own watch and is kept with its
 * IncomingStart in pending_, keyed by descriptor. A connection's watch reads until the start is
 * complete or fails, then drops the entry and calls the callback only for a complete start.
 */
#include "linux/second_start_listener.hpp"

#include <glib-unix.h>

namespace mirtel::shell::gtk {

SecondStartListener::SecondStartListener(const linux_host::InstanceServer& server,
                                         Callback on_start)
    : server_(server), on_start_(std::move(on_start)) {
  // With no listening socket nothing is watched, and no start is ever delivered.
  if (server_.listen_fd() >= 0) {
    listener_source_ = g_unix_fd_add(server_.listen_fd(), G_IO_IN, on_listener, this);
  }
}

SecondStartListener::~SecondStartListener() {
  if (listener_source_ != 0) g_source_remove(listener_source_);
  for (const auto& [fd, pending] : pending_) g_source_remove(pending.source);
}

gboolean SecondStartListener::on_listener(gint, GIOCondition, gpointer data) {
  auto& self = *static_cast<SecondStartListener*>(data);
  while (auto start = self.server_.accept()) {
    const int fd = start->fd();
    const guint source = g_unix_fd_add(fd, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR),
                                       on_connection, data);
    self.pending_.emplace(fd, Pending{std::move(*start), source});
  }
  return G_SOURCE_CONTINUE;
}

gboolean SecondStartListener::on_connection(gint fd, GIOCondition, gpointer data) {
  auto& self = *static_cast<SecondStartListener*>(data);
  const auto found = self.pending_.find(fd);
  if (found == self.pending_.end()) return G_SOURCE_REMOVE;
  const auto progress = found->second.start.read_available();
  if (progress == linux_host::IncomingStart::Progress::waiting) return G_SOURCE_CONTINUE;
  // The message is taken before erase, because erase destroys the IncomingStart.
  const auto start = found->second.start.message();
  self.pending_.erase(found);  // closes the connection; this source ends with it
  if (progress == linux_host::IncomingStart::Progress::complete) self.on_start_(start);
  return G_SOURCE_REMOVE;
}

}  // namespace mirtel::shell::gtk
