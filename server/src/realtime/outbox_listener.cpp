/*
 * Runs a background thread that keeps one dedicated PostgreSQL connection listening on the outbox
 * channel and hands each new row to the Hub, either publishing the event or closing the listed
 * sessions. run retries listen_until_lost after every failure, closing all sockets first;
 * listen_until_lost drains the outbox in batches, then polls the socket for up to a second.
 * listening_ and last_id_ are shared with wait_until_listening under mutex_, and changed_ wakes
 * both that waiter and the reconnect pause.
 */
#include "realtime/outbox_listener.hpp"

#include <libpq-fe.h>
#include <poll.h>
#include <spdlog/spdlog.h>

#include <exception>

#include "realtime/outbox.hpp"
#include "storage/postgres_connection.hpp"
#include "storage/transaction.hpp"

namespace mirtel::realtime {
namespace {

constexpr int kBatch = 500;
constexpr int kPollMs = 1000;
constexpr auto kReconnectDelay = std::chrono::seconds(1);

struct FreeNotify {
  void operator()(PGnotify* notify) const { PQfreemem(notify); }
};

}  // namespace

OutboxListener::OutboxListener(std::string url, Hub& hub)
    : url_(std::move(url)),
      hub_(hub),
      thread_([this](const std::stop_token& stop) { run(stop); }) {}

OutboxListener::~OutboxListener() {
  thread_.request_stop();
  changed_.notify_all();
}

bool OutboxListener::wait_until_listening(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, timeout, [this] { return listening_; });
}

void OutboxListener::run(const std::stop_token& stop) {
  bool reported = false;
  while (!stop.stop_requested()) {
    try {
      listen_until_lost(stop);
      reported = false;
    } catch (const std::exception& error) {
      {
        std::lock_guard lock(mutex_);
        listening_ = false;
      }
      if (!reported) {
        spdlog::error("realtime: {}; sockets closed, connecting again", error.what());
        reported = true;
      }
      hub_.close_all();
    }
    std::unique_lock lock(mutex_);
    // The predicate never holds, so this waits the full delay unless stop is requested, which the
    // stop_token overload and the destructor's notify_all cut short.
    changed_.wait_for(lock, stop, kReconnectDelay, [] { return false; });
  }
}

void OutboxListener::listen_until_lost(const std::stop_token& stop) {
  storage::PostgresConnection db(url_);
  db.execute_fixed("LISTEN mirtel_realtime");
  {
    // Sockets opened before a loss were closed: start after the newest row.
    std::lock_guard lock(mutex_);
    // Both the first connection (last_id_ still -1) and a reconnect after a loss (run cleared
    // listening_) start from the newest row.
    if (last_id_ < 0 || !listening_) last_id_ = newest_outbox_id(db);
    listening_ = true;
  }
  changed_.notify_all();
  spdlog::info("realtime: listening for the events of every instance");
  while (!stop.stop_requested()) {
    // Deliver what is there, then wait for a signal or the next look.
    while (true) {
      const auto entries = read_outbox(db, last_id_, kBatch);
      for (const auto& entry : entries) {
        if (!entry.closed_sessions.empty()) {
          hub_.close_sessions(entry.closed_sessions);
        } else {
          hub_.publish(entry.event, entry.recipients);
        }
        last_id_ = entry.event.id;
      }
      // A full batch of 500 may have more behind it, so read again: 1200 waiting rows are read as
      // 500, 500 and 200 before the poll.
      if (entries.size() < static_cast<std::size_t>(kBatch)) break;
    }
    pollfd descriptor{.fd = PQsocket(db.handle()), .events = POLLIN, .revents = 0};
    if (descriptor.fd < 0)
      throw storage::DatabaseError(storage::DatabaseError::Kind::kUnavailable,
                                   "database connection lost");
    ::poll(&descriptor, 1, kPollMs);
    if (PQconsumeInput(db.handle()) == 0 || PQstatus(db.handle()) != CONNECTION_OK) {
      throw storage::DatabaseError(storage::DatabaseError::Kind::kUnavailable,
                                   "database connection lost");
    }
    // Notifications carry nothing needed, since every pass reads the table; they are only taken
    // and freed here to empty libpq's queue.
    while (std::unique_ptr<PGnotify, FreeNotify> notify{PQnotifies(db.handle())}) {
    }
  }
}

}  // namespace mirtel::realtime
