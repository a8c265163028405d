#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "http/method.hpp"

namespace mirtel::app {

// Development mode: answers to lose on purpose. A fault set for a path (and
// optionally a method) turns the next answer of a request to it into a 500
// after the request's change was committed, as when a connection drops on
// the way back, so that tests see a client recover from it.
class DevFaults {
 public:
  // path with or without the /api/v1 prefix.
  void add(std::optional<http::Method> method, std::string_view path);
  // Whether a fault is set for the request; the fault is used up.
  bool take(http::Method method, std::string_view path);

 private:
  struct Fault {
    std::optional<http::Method> method;
    std::string path;
  };
  std::mutex mutex_;
  std::vector<Fault> faults_;
};

}  // namespace mirtel::app
