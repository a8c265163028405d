#pragma once

#include <chrono>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "common/clock.hpp"

namespace mirtel::realtime {

// What changed, never the changed data: clients reload what they show.
struct Event {
  std::int64_t id = 0;
  std::string kind;  // "employee.changed", "notification.changed", …
  std::string company_id;
  std::optional<std::string> store_id;
  std::optional<std::string> employee_id;
  std::optional<std::string> recipient_user_id;  // set for personal events
  std::optional<std::string> entity_id;
  Millis created_at = 0;

  std::string audience() const { return recipient_user_id ? "user" : "company"; }
};

nlohmann::json to_json(const Event& event);

// Text frames sent on the socket.
std::string event_frame(const Event& event);
std::string resync_frame();
// The periodic sign of life, {"type":"ping"}, sent to every open socket
// this often: the page counts any text message as a pulse and calls the
// connection late after 30 s of silence, and protocol pings never reach it.
std::string pulse_frame();
constexpr std::chrono::milliseconds kPulseInterval{20000};

}  // namespace mirtel::realtime
