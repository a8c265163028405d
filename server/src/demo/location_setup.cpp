/*
 * Seeds work areas and shift templates for every demo location from two tables keyed by location
 * key. Both steps resolve location ids through the context, so they must run after seed_locations.
 * seed_work_areas also records each area under 'location/CODE' so that later steps can find it.
 */
#include <array>
#include <string_view>
#include <vector>

#include "common/ids.hpp"
#include "demo/demo_context.hpp"
#include "people/shift_templates.hpp"
#include "people/work_areas.hpp"

namespace mirtel::demo {
namespace {

// One area of a location; codes repeat across locations but are unique within each one.
struct DemoArea {
  std::string_view code;
  std::string_view name;
  int sort_order;
  bool is_active;
};

// A location key with its areas, inserted in list order.
struct DemoLocationAreas {
  std::string_view location;
  std::vector<DemoArea> areas;
};

// Two areas of the station bar share an order, so that they show by name.
const std::array<DemoLocationAreas, 8> kAreas{{
    {"bar-piazza",
     {{"BAR", "Bar", 10, true},
      {"SALA", "Sala", 20, true},
      {"CUCINA", "Cucina", 30, true},
      {"CASSA", "Cassa", 40, true},
      {"DEHORS", "Dehors", 50, false}}},
    {"bar-stazione",
     {{"BAR", "Bar", 10, true}, {"SALA", "Sala", 20, true}, {"CASSA", "Cassa", 20, true}}},
    {"bar-milano",
     {{"BAR", "Bar", 10, true}, {"SALA", "Sala", 20, true}, {"CASSA", "Cassa", 30, true}}},
    {"bar-magazzino", {{"MAG", "Magazzino", 10, true}, {"CARICO", "Carico e scarico", 20, true}}},
    {"bar-giardini", {{"BAR", "Bar", 10, true}}},
    {"lake-riva",
     {{"BAR", "Bar", 10, true},
      {"SALA", "Sala", 20, true},
      {"TERRAZZA", "Terrazza", 30, true},
      {"CASSA", "Cassa", 40, true}}},
    {"lake-ufficio", {{"UFF", "Ufficio", 10, true}}},
    {"platform-hq", {{"UFF", "Ufficio", 10, true}}},
}};

// A shift template. Times are kept as the text written, weekdays are the numbers 1 to 7 turned
// into a mask, and family separates staff shifts from cash shifts.
struct DemoTemplate {
  std::string_view name;
  std::string_view family;
  std::string_view start;
  std::string_view end;
  int break_minutes;
  std::vector<std::int64_t> weekdays;
  bool is_active;
};

// Shops: staff shifts (one across midnight) and fiscal till shifts, one of
// them written with seconds as other systems send it.
const std::vector<DemoTemplate> kShopTemplates{
    {"Mattina", "staff", "06:30", "14:30", 30, {1, 2, 3, 4, 5, 6}, true},
    {"Pomeriggio", "staff", "14:00", "22:00", 30, {1, 2, 3, 4, 5, 6, 7}, true},
    {"Notturno", "staff", "22:00", "06:00", 20, {5, 6}, true},
    {"Spezzato weekend", "staff", "11:00", "15:00", 0, {6, 7}, false},
    {"Cassa mattina", "cash", "07:00", "14:00", 0, {1, 2, 3, 4, 5, 6, 7}, true},
    {"Cassa sera", "cash", "14:00:00", "21:00:00", 0, {1, 2, 3, 4, 5, 6, 7}, true},
};
// A single weekday day shift for the warehouse.
const std::vector<DemoTemplate> kWarehouseTemplates{
    {"Giornata", "staff", "08:00", "16:00", 30, {1, 2, 3, 4, 5}, true},
};
// Weekday office hours, shared by both offices.
const std::vector<DemoTemplate> kOfficeTemplates{
    {"Ufficio", "staff", "09:00", "18:00", 60, {1, 2, 3, 4, 5}, true},
};

// Points at one of the template lists above, so several locations share the same definitions; each
// location still gets its own rows.
struct DemoLocationTemplates {
  std::string_view location;
  const std::vector<DemoTemplate>* templates;
};

// Five locations use the shop list, so its six templates give thirty rows; adding the warehouse
// and the two offices, the step inserts thirty-three.
const std::array<DemoLocationTemplates, 8> kTemplates{{
    {"bar-piazza", &kShopTemplates},
    {"bar-stazione", &kShopTemplates},
    {"bar-milano", &kShopTemplates},
    {"bar-magazzino", &kWarehouseTemplates},
    {"bar-giardini", &kShopTemplates},
    {"lake-riva", &kShopTemplates},
    {"lake-ufficio", &kOfficeTemplates},
    {"platform-hq", &kOfficeTemplates},
}};

}  // namespace

void seed_work_areas(DemoContext& context) {
  for (const auto& location : kAreas) {
    const auto& location_id = context.location(std::string(location.location));
    for (const auto& area : location.areas) {
      const people::WorkArea record{.id = new_id(),
                                    .location_id = location_id,
                                    .code = std::string(area.code),
                                    .name = std::string(area.name),
                                    .sort_order = area.sort_order,
                                    .is_active = area.is_active};
      people::insert_work_area(context.db, record, context.now);
      // The key joins the location key and the area code: 'bar-piazza' and 'BAR' give
      // 'bar-piazza/BAR', which is unique because codes are unique within a location.
      context.work_areas.emplace(std::string(location.location) + "/" + record.code, record.id);
    }
  }
}

void seed_shift_templates(DemoContext& context) {
  for (const auto& location : kTemplates) {
    const auto& location_id = context.location(std::string(location.location));
    // Dereferences the table's pointer; every entry points at one of the vectors defined above.
    for (const auto& shift : *location.templates) {
      // Each template gets a fresh id and the location's id. The weekday numbers become a mask
      // through people::weekday_mask, read with value(); for example, {6, 7} is the weekend shift.
      people::insert_shift_template(context.db,
                                    {.id = new_id(),
                                     .location_id = location_id,
                                     .name = std::string(shift.name),
                                     .family = std::string(shift.family),
                                     .start_time = std::string(shift.start),
                                     .end_time = std::string(shift.end),
                                     .break_minutes = shift.break_minutes,
                                     .weekdays = people::weekday_mask(shift.weekdays).value(),
                                     .is_active = shift.is_active},
                                    context.now);
    }
  }
}

}  // namespace mirtel::demo
