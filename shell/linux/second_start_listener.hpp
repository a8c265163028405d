/*
 * Declares the listener that delivers forwarded starts to a callback on the main loop. It holds
 * the server by reference, so the server must outlive it.
 */
#pragma once

#include <glib.h>

#include <functional>
#include <map>
#include <memory>

#include "core/second_start.hpp"
#include "linux/single_instance.hpp"

namespace mirtel::shell::gtk {

// Receives forwarded starts on the main loop and hands each to a callback.
class SecondStartListener {
 public:
  using Callback = std::function<void(const SecondStart&)>;

  SecondStartListener(const linux_host::InstanceServer& server, Callback on_start);
  SecondStartListener(const SecondStartListener&) = delete;
  SecondStartListener& operator=(const SecondStartListener&) = delete;
  ~SecondStartListener();

 private:
  static gboolean on_listener(gint fd, GIOCondition condition, gpointer self);
  static gboolean on_connection(gint fd, GIOCondition condition, gpointer self);

  const linux_host::InstanceServer& server_;
  Callback on_start_;
  guint listener_source_ = 0;
  // A connection still being read, kept with the GLib source id that the destructor removes.
  struct Pending {
    linux_host::IncomingStart start;
    guint source;
  };
  // Keyed by descriptor, the value on_connection is called with.
  std::map<int, Pending> pending_;
};

}  // namespace mirtel::shell::gtk
