#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

namespace mirtel {

// Milliseconds since the Unix epoch, the server's one representation of
// instants (stored as such, sent as ISO-8601 text).
using Millis = std::int64_t;

constexpr Millis kSecond = 1000;
constexpr Millis kMinute = 60 * kSecond;
constexpr Millis kHour = 60 * kMinute;
constexpr Millis kDay = 24 * kHour;

// The wall clock, which development mode can move forward so that tests see
// codes, links and tickets expire without waiting.
class Clock {
 public:
  Millis now() const {
    const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(since_epoch).count() +
           offset_.load();
  }
  void advance(Millis amount) { offset_ += amount; }

 private:
  std::atomic<Millis> offset_{0};
};

}  // namespace mirtel
