/*
 * Inserts the eight demo locations under fresh ids: five for the bar company, two for the lake
 * company and one for the platform. It records each location's key and id in the context for the
 * work area, template and later steps. Each location carries its own time zone and opening hours.
 */
#include <array>
#include <optional>
#include <string_view>

#include "common/ids.hpp"
#include "demo/demo_context.hpp"

namespace mirtel::demo {
namespace {

// One location row. company is a company key resolved through the context, and work_start and
// work_end are HH:MM text.
struct DemoLocation {
  std::string_view key;
  std::string_view company;
  std::string_view code;
  std::string_view name;
  std::string_view kind;
  std::string_view address;
  std::string_view city;
  std::string_view postal_code;
  std::string_view province;
  std::string_view country;
  std::string_view timezone;
  std::string_view work_start;
  std::string_view work_end;
  int gettone_cents;
  bool is_active;
};

// Offices and the warehouse carry zero gettone cents, while stores carry 400 to 800. bar-giardini
// is the only inactive location. The lake entries use Europe/Zurich and a four-digit postal code.
constexpr std::array<DemoLocation, 8> kLocations{{
    {"platform-hq", "platform", "MIL-HQ", "Sede Milano", "office", "Via Tortona 12", "Milano",
     "20144", "MI", "IT", "Europe/Rome", "09:00", "18:00", 0, true},
    {"bar-piazza", "bar", "BO-01", "Bar Centrale Piazza Maggiore", "store", "Piazza Maggiore 3",
     "Bologna", "40124", "BO", "IT", "Europe/Rome", "06:30", "20:00", 500, true},
    {"bar-stazione", "bar", "BO-02", "Bar Centrale Stazione", "store", "Piazza Medaglie d’Oro 2",
     "Bologna", "40121", "BO", "IT", "Europe/Rome", "05:30", "22:00", 500, true},
    {"bar-magazzino", "bar", "BO-MAG", "Magazzino Bologna", "warehouse", "Via del Lavoro 40",
     "Bologna", "40127", "BO", "IT", "Europe/Rome", "08:00", "16:00", 0, true},
    {"bar-milano", "bar", "MI-01", "Bar Centrale Milano Brera", "store", "Via Brera 8", "Milano",
     "20121", "MI", "IT", "Europe/Rome", "07:00", "21:00", 600, true},
    {"bar-giardini", "bar", "BO-03", "Chiosco Giardini Margherita", "store", "Viale Meliconi 1",
     "Bologna", "40136", "BO", "IT", "Europe/Rome", "10:00", "19:00", 400, false},
    {"lake-riva", "lake", "LUG-01", "Caffè del Lago Riva", "store", "Riva Vincenzo Vela 4",
     "Lugano", "6900", "TI", "CH", "Europe/Zurich", "07:00", "23:00", 800, true},
    {"lake-ufficio", "lake", "LUG-UFF", "Ufficio Lugano", "office", "Via Nassa 21", "Lugano",
     "6900", "TI", "CH", "Europe/Zurich", "09:00", "17:30", 0, true},
}};

}  // namespace

// Must run after seed_companies, because context.company throws std::out_of_range for a company
// key not yet seeded.
void seed_locations(DemoContext& context) {
  for (const auto& location : kLocations) {
    const auto id = new_id();
    context.db
        .prepare(
            "INSERT INTO locations (id, company_id, code, name, kind, address, city, postal_code, "
            "province, "
            "country, timezone, work_start_time, work_end_time, gettone_cents, is_active, "
            "created_at) "
            "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16)")
        .bind(1, id)
        .bind(2, context.company(std::string(location.company)))
        .bind(3, location.code)
        .bind(4, location.name)
        .bind(5, location.kind)
        .bind(6, location.address)
        .bind(7, location.city)
        .bind(8, location.postal_code)
        .bind(9, location.province)
        .bind(10, location.country)
        .bind(11, location.timezone)
        .bind(12, location.work_start)
        .bind(13, location.work_end)
        .bind(14, location.gettone_cents)
        .bind(15, location.is_active)
        .bind(16, context.now)
        .execute();
    // Keyed by the demo key, not by the code column, so later steps use 'bar-piazza' rather than
    // 'BO-01'.
    context.locations.emplace(location.key, id);
  }
}

}  // namespace mirtel::demo
