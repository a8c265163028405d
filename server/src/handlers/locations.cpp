/*
 * Handles listing, reading, creating and updating a company's locations. Create and update follow
 * one path. take_location_fields copies the body onto a Location, check_location validates it, and
 * the record is written. Then saved emits a store-changed event and answers with location_json.
 * location_in_path resolves the path's location within the request's company, for these handlers
 * and for callers elsewhere.
 */
#include "handlers/locations.hpp"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <string_view>

#include "app/body_fields.hpp"
#include "common/ids.hpp"
#include "common/json_values.hpp"
#include "common/text_formats.hpp"
#include "http/api_error.hpp"
#include "realtime/kinds.hpp"

namespace mirtel::handlers {
namespace {

// Caps for the body readers. Fields read with kMaxShort may be longer than their later checks
// allow.
constexpr std::size_t kMaxCode = 50;
constexpr std::size_t kMaxName = 120;
constexpr std::size_t kMaxAddress = 200;
constexpr std::size_t kMaxCity = 100;
constexpr std::size_t kMaxShort = 64;
// Province limit in characters, enforced by check_location. For example, "MI" passes, while
// "Milano" (6 characters) fails.
constexpr std::size_t kMaxProvince = 4;
// Used when the timezone is left empty after reading the body.
constexpr std::string_view kDefaultTimezone = "Europe/Rome";
// The only kinds check_location accepts.
constexpr std::array<std::string_view, 4> kKinds{"store", "warehouse", "office", "other"};

// The location dialog's labels, so that refusals name fields as the user sees them.
constexpr std::array kFieldLabels{
    app::FieldLabel{"code", "Codice"},
    app::FieldLabel{"name", "Nome"},
    app::FieldLabel{"kind", "Tipo di sede"},
    app::FieldLabel{"isActive", "Stato"},
    app::FieldLabel{"address", "Indirizzo"},
    app::FieldLabel{"city", "Città"},
    app::FieldLabel{"postalCode", "CAP"},
    app::FieldLabel{"province", "Provincia"},
    app::FieldLabel{"country", "Paese"},
    app::FieldLabel{"timezone", "Timezone"},
    app::FieldLabel{"businessDayCutoff", "Chiusura giornata"},
    app::FieldLabel{"workStartTime", "Inizio lavoro"},
    app::FieldLabel{"workEndTime", "Fine lavoro"},
    app::FieldLabel{"gettoneCents", "Gettone per turno"},
};

void take_location_fields(const app::JsonBody& body, people::Location& location) {
  app::take_text(body, "code", location.code, kMaxCode);
  app::take_text(body, "name", location.name, kMaxName);
  app::take_text(body, "kind", location.kind, kMaxShort);
  app::take_optional_text(body, "address", location.address, kMaxAddress);
  app::take_optional_text(body, "city", location.city, kMaxCity);
  app::take_optional_text(body, "postalCode", location.postal_code, kMaxShort);
  app::take_optional_text(body, "province", location.province, kMaxShort);
  app::take_text(body, "country", location.country, kMaxShort);
  app::take_text(body, "timezone", location.timezone, kMaxShort);
  // The fallback runs before validation, so check_location never sees a blank timezone.
  if (location.timezone.empty()) location.timezone = kDefaultTimezone;
  app::take_optional_text(body, "businessDayCutoff", location.business_day_cutoff, kMaxShort);
  app::take_text(body, "workStartTime", location.work_start_time, kMaxShort);
  app::take_text(body, "workEndTime", location.work_end_time, kMaxShort);
  // The reader accepts negatives down to -kMaxMoneyCents. A negative gettone therefore reaches
  // check_location and gets its own message.
  app::take_integer(body, "gettoneCents", location.gettone_cents, -app::kMaxMoneyCents,
                    app::kMaxMoneyCents);
  app::take_flag(body, "isActive", location.is_active);
}

// The checks run in order and the first failure is thrown. The business-day cutoff and the work
// times are checked only when set. A code that location_code_taken reports as used is a conflict
// rather than a validation error.
void check_location(app::RequestContext& context, const people::Location& location) {
  if (location.code.empty()) throw http::unprocessable("Il codice della sede è obbligatorio.");
  if (location.name.empty()) throw http::unprocessable("Il nome della sede è obbligatorio.");
  if (std::ranges::find(kKinds, location.kind) == kKinds.end()) {
    throw http::unprocessable("Tipo di sede non valido: usa store, warehouse, office o other.");
  }
  if (location.province && utf8_length(*location.province) > kMaxProvince)
    throw http::unprocessable("La provincia può avere al massimo 4 caratteri.");
  if (location.country.empty()) throw http::unprocessable("Il paese della sede è obbligatorio.");
  if (!is_known_timezone(location.timezone))
    throw http::unprocessable("Timezone non valida: usa un nome come Europe/Rome.");
  if (location.business_day_cutoff)
    app::check_time_of_day(*location.business_day_cutoff, "Chiusura giornata");
  if (!location.work_start_time.empty())
    app::check_time_of_day(location.work_start_time, "Inizio lavoro");
  if (!location.work_end_time.empty())
    app::check_time_of_day(location.work_end_time, "Fine lavoro");
  if (location.gettone_cents < 0)
    throw http::unprocessable("Il gettone per turno non può essere negativo.");
  if (people::location_code_taken(context.db(), location)) {
    throw http::conflict("Esiste già una sede con il codice “" + location.code + "”.");
  }
}

// Emits the store-changed event for this location, then answers with its JSON built from the
// in-memory record.
http::Response saved(app::RequestContext& context, const people::Location& location, int status) {
  context.emit({.kind = realtime::kinds::kStoreChanged,
                .company_id = location.company_id,
                .store_id = location.id,
                .entity_id = location.id});
  return http::json_response(status, people::location_json(location));
}

}  // namespace

people::Location location_in_path(app::RequestContext& context) {
  // Looked up with the request's company id, so another company's location id is not found.
  auto location =
      people::find_location(context.db(), context.company().id, context.param("locationId"));
  if (!location) throw http::not_found("Sede non trovata.");
  return std::move(*location);
}

http::Response list_locations(app::RequestContext& context) {
  return http::json_response(
      200,
      json_list(people::list_locations(context.db(), context.company().id), people::location_json));
}

http::Response create_location(app::RequestContext& context) {
  // The id and company are set before the body is read, and take_location_fields writes neither.
  people::Location location{.id = new_id(), .company_id = context.company().id};
  take_location_fields(context.body(kFieldLabels), location);
  check_location(context, location);
  // Only the insert is given the request time. update_location below receives no instant.
  people::insert_location(context.db(), location, context.now());
  return saved(context, location, 201);
}

http::Response get_location(app::RequestContext& context) {
  return http::json_response(200, people::location_json(location_in_path(context)));
}

http::Response update_location(app::RequestContext& context) {
  auto location = location_in_path(context);
  take_location_fields(context.body(kFieldLabels), location);
  check_location(context, location);
  people::update_location(context.db(), location);
  return saved(context, location, 200);
}

}  // namespace mirtel::handlers
