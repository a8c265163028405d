/*
 * Seeds shift types for every location and this week's shifts at active ones. seed_shift_types
 * adds the six kinds to each location with sort orders 10 to 60. seed_shifts needs work areas and
 * employee-location links to exist already. It finds the Monday of the company's current day and
 * gives each non-archived assignee shifts whose hours depend on their place in a name-ordered
 * list.
 */
#include "shifts/shifts.hpp"

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/ids.hpp"
#include "demo/calendar.hpp"
#include "demo/demo_context.hpp"
#include "people/work_areas.hpp"
#include "shifts/shift_types.hpp"

namespace mirtel::demo {
namespace {

struct DemoShiftType {
  std::string_view label;
  std::string_view family;
  std::string_view slot;
  bool is_split;
  int min_minutes;
  int bonus_cents;
  bool is_active;
};

// Both families, morning and evening, one split, without and with a bonus,
// and one switched off.
constexpr std::array<DemoShiftType, 6> kShiftTypes{{
    {"Mattina", "staff", "morning", false, 240, 0, true},
    {"Sera", "staff", "evening", false, 240, 300, true},
    {"Spezzato", "staff", "evening", true, 360, 500, true},
    {"Cassa mattina", "cash", "morning", false, 240, 200, true},
    {"Cassa sera", "cash", "evening", false, 240, 250, true},
    {"Notte festivi", "staff", "evening", false, 300, 800, false},
}};

struct DemoSlot {
  std::string_view start;
  std::string_view end;
  int break_minutes;
};

// Morning and afternoon alternate by employee; Friday night runs across midnight.
constexpr DemoSlot kMorning{"06:30", "14:30", 30};
constexpr DemoSlot kAfternoon{"14:00", "22:00", 30};
// Ends before it starts, which is how a shift running past midnight is given.
constexpr DemoSlot kNight{"22:00", "06:00", 30};

struct Assignee {
  std::string id;
  std::string status;
  std::optional<std::string> work_area_id;
};

// Archived employees are left out. The name order, with id as the tie-break, fixes the index
// seed_shifts uses to pick slots.
std::vector<Assignee> assignees(storage::Connection& db, const std::string& location_id) {
  auto query = db.prepare(
      "SELECT e.id, e.status, e.work_area_id FROM employees e "
      "JOIN employee_locations l ON l.employee_id = e.id "
      "WHERE l.location_id = ?1 AND e.status <> 'archived' "
      "ORDER BY lower(e.last_name), lower(e.first_name), e.id");
  query.bind(1, location_id);
  std::vector<Assignee> found;
  while (query.step()) found.push_back({query.text(0), query.text(1), query.optional_text(2)});
  return found;
}

bool location_is_active(storage::Connection& db, const std::string& location_id) {
  auto query = db.prepare("SELECT is_active FROM locations WHERE id = ?1");
  query.bind(1, location_id);
  // An unknown location has no row and counts as inactive.
  return query.step() && query.boolean(0);
}

// The Monday of the week of a day.
std::chrono::sys_days monday_of(std::chrono::sys_days day) {
  const std::chrono::weekday weekday{day};
  // c_encoding counts Sunday as 0, so Sunday steps back (0 + 6) % 7 = 6 days, Monday 0 and
  // Wednesday 2.
  return day - std::chrono::days((weekday.c_encoding() + 6) % 7);
}

}  // namespace

void seed_shift_types(DemoContext& context) {
  for (const auto& [key, location_id] : context.locations) {
    // The order restarts for each location and grows by ten before each insert, giving 10, 20 and
    // so on up to 60.
    std::int64_t order = 0;
    for (const auto& type : kShiftTypes) {
      shifts::insert_shift_type(context.db,
                                {.id = new_id(),
                                 .location_id = location_id,
                                 .label = std::string(type.label),
                                 .family = std::string(type.family),
                                 .slot = std::string(type.slot),
                                 .is_split = type.is_split,
                                 .min_minutes = type.min_minutes,
                                 .bonus_cents = type.bonus_cents,
                                 .sort_order = order += 10,
                                 .is_active = type.is_active},
                                context.now);
    }
  }
}

// This week's plan at every active location: each employee assigned to it
// works Monday to Friday in the usual area (else the location's first active
// one), a suspended employee only on Monday.
void seed_shifts(DemoContext& context) {
  for (const auto& [key, location_id] : context.locations) {
    if (!location_is_active(context.db, location_id)) continue;
    std::vector<people::WorkArea> areas;
    for (auto& area : people::list_work_areas(context.db, location_id))
      if (area.is_active) areas.push_back(std::move(area));
    // Locations without an active work area get no shifts.
    if (areas.empty()) continue;
    // Reads the location's company once; its row exists since location_is_active found it.
    const auto company_id = [&] {
      auto query = context.db.prepare("SELECT company_id FROM locations WHERE id = ?1");
      query.bind(1, location_id);
      query.step();
      return query.text(0);
    }();
    // Monday is taken from company_today for the location's company.
    const auto monday = monday_of(company_today(context.db, company_id, context.now));
    int index = 0;
    for (const auto& person : assignees(context.db, location_id)) {
      // The first active area is the default. It is replaced when the person's own area is among
      // the active ones, so an inactive or unset area keeps the default.
      std::string area_id = areas.front().id;
      for (const auto& area : areas)
        if (person.work_area_id == area.id) area_id = area.id;
      // Every status other than active gets only Monday.
      const int days = person.status == "active" ? 5 : 1;
      for (int day = 0; day < days; ++day) {
        // Even indexes work mornings and odd ones afternoons, and when index % 3 == 2 Friday
        // becomes a night shift. Index 2 works mornings Monday to Thursday and then Friday night,
        // and index 5 works afternoons and then Friday night. The index counts every assignee,
        // one-day ones included.
        const auto& slot = day == 4 && index % 3 == 2 ? kNight
                           : index % 2 == 0           ? kMorning
                                                      : kAfternoon;
        shifts::insert_shift(context.db,
                             {.id = new_id(),
                              .company_id = company_id,
                              .location_id = location_id,
                              .employee_id = person.id,
                              .shift_date = date_text(monday + std::chrono::days(day)),
                              .start_time = std::string(slot.start),
                              .end_time = std::string(slot.end),
                              .break_minutes = slot.break_minutes,
                              .work_area_id = area_id,
                              .notes = std::nullopt},
                             context.now);
      }
      ++index;
    }
  }
}

}  // namespace mirtel::demo
