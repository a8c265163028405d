/*
 * Converts between a list of day numbers and the bit mask stored as WeekdayMask.
 */
#include "people/weekdays.hpp"

namespace mirtel::people {

std::optional<WeekdayMask> weekday_mask(const std::vector<std::int64_t>& days) {
  WeekdayMask mask = 0;
  for (const auto day : days) {
    if (day < 1 || day > 7) return std::nullopt;
    // Day 3 sets bit 2 (value 4), and repeating it changes nothing, so {1, 3, 3} gives 5.
    mask |= WeekdayMask{1} << (day - 1);
  }
  return mask;
}

std::vector<int> weekdays_of(WeekdayMask mask) {
  std::vector<int> days;
  for (int day = 1; day <= 7; ++day) {
    // Only bits 0 to 6 are read; higher bits are ignored.
    if ((mask & (WeekdayMask{1} << (day - 1))) != 0) days.push_back(day);
  }
  return days;
}

}  // namespace mirtel::people
