/*
 * HTTP handlers for the work areas of a location, nested under that location in the path. Each
 * handler first resolves the location, and handlers for a single area then look the area up within
 * it, so an area id of another location answers 404. Create and update share one field reader and
 * one check. Delete is refused with 409 and a reason while the area is in use.
 */
#include "handlers/work_areas.hpp"

#include <array>
#include <nlohmann/json.hpp>

#include "app/body_fields.hpp"
#include "common/ids.hpp"
#include "common/json_values.hpp"
#include "common/text_formats.hpp"
#include "handlers/locations.hpp"
#include "http/api_error.hpp"
#include "people/work_areas.hpp"

namespace mirtel::handlers {
namespace {

constexpr std::size_t kMaxCode = 20;
constexpr std::size_t kMaxName = 100;

// The work-area dialog's labels, so that refusals name fields as the user sees them.
constexpr std::array kFieldLabels{
    app::FieldLabel{"code", "Codice"},
    app::FieldLabel{"name", "Nome"},
    app::FieldLabel{"sortOrder", "Ordine"},
    app::FieldLabel{"isActive", "Stato"},
};

void take_work_area_fields(const app::JsonBody& body, people::WorkArea& area) {
  app::take_text(body, "code", area.code, kMaxCode);
  // Upper-cased after reading, so for example "bar" is stored as "BAR" whatever case the client
  // sends.
  area.code = upper_ascii(std::move(area.code));
  app::take_text(body, "name", area.name, kMaxName);
  // sortOrder must fit a signed 32-bit integer.
  app::take_integer(body, "sortOrder", area.sort_order, app::kMinInt32, app::kMaxInt32);
  app::take_flag(body, "isActive", area.is_active);
}

void check_work_area(const people::WorkArea& area) {
  if (area.code.empty()) throw http::unprocessable("Il codice dell’area è obbligatorio.");
  if (area.name.empty()) throw http::unprocessable("Il nome dell’area è obbligatorio.");
}

people::WorkArea area_in_path(app::RequestContext& context) {
  const auto location = location_in_path(context);
  auto area = people::find_work_area(context.db(), location.id, context.param("areaId"));
  if (!area) throw http::not_found("Area di lavoro non trovata.");
  return std::move(*area);
}

}  // namespace

http::Response list_work_areas(app::RequestContext& context) {
  return http::json_response(
      200, json_list(people::list_work_areas(context.db(), location_in_path(context).id),
                     people::work_area_json));
}

http::Response create_work_area(app::RequestContext& context) {
  people::WorkArea area{.id = new_id(), .location_id = location_in_path(context).id};
  take_work_area_fields(context.body(kFieldLabels), area);
  check_work_area(area);
  people::insert_work_area(context.db(), area, context.now());
  return http::json_response(201, people::work_area_json(area));
}

http::Response update_work_area(app::RequestContext& context) {
  auto area = area_in_path(context);
  // Body fields overwrite the loaded area, and the answer is built from that updated struct rather
  // than read back.
  take_work_area_fields(context.body(kFieldLabels), area);
  check_work_area(area);
  people::update_work_area(context.db(), area, context.now());
  return http::json_response(200, people::work_area_json(area));
}

http::Response delete_work_area(app::RequestContext& context) {
  const auto area = area_in_path(context);
  // work_area_in_use returns a reason when the area is still referenced, and that text becomes the
  // 409 message.
  if (auto reason = people::work_area_in_use(context.db(), area)) throw http::conflict(*reason);
  people::delete_work_area(context.db(), area.id);
  return http::no_content();
}

}  // namespace mirtel::handlers
