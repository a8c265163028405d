#pragma once

#include <string>
#include <vector>

#include "realtime/event.hpp"
#include "storage/connection.hpp"

namespace mirtel::realtime {

// Who an event goes to: its one recipient while that user is still a member
// of the event's company, else (a company event) every member of it.
std::vector<std::string> event_recipients(storage::Connection& db, const Event& event);

}  // namespace mirtel::realtime
