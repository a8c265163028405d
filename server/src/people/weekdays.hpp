#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace mirtel::people {

// The days a shift template may be planned on, stored as a bit set: bit d-1
// for weekday d (1 = Monday … 7 = Sunday).
using WeekdayMask = std::int64_t;

// The set of the given days, repeats ignored; nullopt when one of them is not
// a day from 1 to 7.
std::optional<WeekdayMask> weekday_mask(const std::vector<std::int64_t>& days);

// The days of the set, ascending.
std::vector<int> weekdays_of(WeekdayMask mask);

}  // namespace mirtel::people
