/*
 * HTTP handlers for a company's planned shifts and for the shift types of its locations. Create
 * and update read the dialog's fields into a Shift and validate them in check_shift against the
 * company's locations, employees, work areas and shift types. They then write the row and emit a
 * shift-changed event carrying the shift's company, location and employee. Reads and deletes reach
 * a shift only through the company in the request context, so an id from another company answers
 * 404. Both listing routes use locations_of_query, which narrows to one location or expands to all
 * of the company's.
 */
#include "handlers/shifts.hpp"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

#include "app/body_fields.hpp"
#include "common/ids.hpp"
#include "common/json_values.hpp"
#include "common/text_formats.hpp"
#include "http/api_error.hpp"
#include "people/employees.hpp"
#include "people/locations.hpp"
#include "people/work_areas.hpp"
#include "realtime/kinds.hpp"
#include "shifts/shift_types.hpp"
#include "shifts/shifts.hpp"

namespace mirtel::handlers {
namespace {

// Length caps passed to the body readers for ids, short date and time strings, and free notes.
constexpr std::size_t kMaxId = 100;
constexpr std::size_t kMaxShort = 20;
constexpr std::size_t kMaxNotes = 2000;
// One day in minutes (1440). check_shift narrows the int32 range that take_integer accepts down to
// 0..1440.
constexpr std::int64_t kMaxBreakMinutes = std::int64_t{24} * 60;

// The shift dialog's labels, so that refusals name fields as the user sees them.
constexpr std::array kFieldLabels{
    app::FieldLabel{"storeId", "Sede"},
    app::FieldLabel{"employeeId", "Dipendente"},
    app::FieldLabel{"shiftDate", "Data"},
    app::FieldLabel{"startTime", "Inizio"},
    app::FieldLabel{"endTime", "Fine"},
    app::FieldLabel{"shiftTypeId", "Tipo turno (bonus)"},
    app::FieldLabel{"workAreaId", "Area di lavoro"},
    app::FieldLabel{"breakMinutes", "Pausa (minuti)"},
    app::FieldLabel{"notes", "Note"},
};

// Fills only the client-editable fields. id, company_id and work_area_name are never taken from
// the body, so a request cannot move a shift to another company or name its own work area.
void take_shift_fields(const app::JsonBody& body, shifts::Shift& shift) {
  app::take_text(body, "storeId", shift.location_id, kMaxId);
  app::take_text(body, "employeeId", shift.employee_id, kMaxId);
  app::take_text(body, "shiftDate", shift.shift_date, kMaxShort);
  app::take_text(body, "startTime", shift.start_time, kMaxShort);
  app::take_text(body, "endTime", shift.end_time, kMaxShort);
  app::take_optional_text(body, "shiftTypeId", shift.shift_type_id, kMaxId);
  app::take_text(body, "workAreaId", shift.work_area_id, kMaxId);
  // The wide int32 range only bounds parsing. For example, 1500 passes here and is then refused by
  // check_shift.
  app::take_integer(body, "breakMinutes", shift.break_minutes, app::kMinInt32, app::kMaxInt32);
  app::take_optional_text(body, "notes", shift.notes, kMaxNotes, app::Lines::kMultiple);
}

// Checks the shift against the company's records and fills in the work
// area's name. Refusals change nothing: the caller stores only afterwards.
void check_shift(app::RequestContext& context, shifts::Shift& shift) {
  auto& db = context.db();
  if (shift.location_id.empty()) throw http::unprocessable("Indica la sede del turno.");
  // The location is resolved first because the employee's store list, the work area and the shift
  // type are all checked against its id.
  const auto location = people::find_location(db, shift.company_id, shift.location_id);
  if (!location) throw http::unprocessable("La sede indicata non appartiene alla società.");
  if (!location->is_active)
    throw http::unprocessable("La sede “" + location->name +
                              "” non è attiva: non si pianificano turni.");

  if (shift.employee_id.empty()) throw http::unprocessable("Indica il dipendente del turno.");
  const auto employee = people::find_employee(db, shift.company_id, shift.employee_id);
  if (!employee) throw http::unprocessable("Il dipendente indicato non appartiene alla società.");
  // Belonging to the company is not enough: the employee must also list this location among
  // store_ids.
  if (std::ranges::find(employee->store_ids, location->id) == employee->store_ids.end()) {
    throw http::unprocessable(employee->first_name + " " + employee->last_name +
                              " non è assegnato alla sede “" + location->name + "”.");
  }

  // Date and times get format checks only. Nothing here compares the start time with the end time.
  if (!is_calendar_date(shift.shift_date))
    throw http::unprocessable("La data del turno non è valida: usa il formato AAAA-MM-GG.");
  app::check_time_of_day(shift.start_time, "Inizio");
  app::check_time_of_day(shift.end_time, "Fine");
  if (shift.break_minutes < 0 || shift.break_minutes > kMaxBreakMinutes)
    throw http::unprocessable("La pausa deve essere tra 0 e 1440 minuti.");

  if (shift.work_area_id.empty()) {
    throw http::unprocessable(
        "L’area di lavoro è obbligatoria: indica dove lavora il dipendente in questa sede.");
  }
  // Work areas are looked up under the location, so an area of another location of the same
  // company is refused like an unknown one.
  const auto area = people::find_work_area(db, location->id, shift.work_area_id);
  if (!area || !area->is_active)
    throw http::unprocessable("L’area di lavoro indicata non è un’area attiva della sede.");
  // The name is copied from the area record on every save, replacing whatever was stored before.
  shift.work_area_name = area->name;

  // A shift type is optional. Only a present id is checked, and it must belong to this location.
  if (shift.shift_type_id && !shifts::find_shift_type(db, location->id, *shift.shift_type_id))
    throw http::unprocessable("Il tipo di turno indicato non appartiene alla sede.");
}

// Subscribers receive the ids of the company, location, employee and shift.
void announce(app::RequestContext& context, const shifts::Shift& shift) {
  context.emit({.kind = realtime::kinds::kShiftChanged,
                .company_id = shift.company_id,
                .store_id = shift.location_id,
                .employee_id = shift.employee_id,
                .entity_id = shift.id});
}

// Scoped by the caller's company, so a shift id of another company gives the same 404 as an
// unknown one.
shifts::Shift shift_in_path(app::RequestContext& context) {
  auto shift = shifts::find_shift(context.db(), context.company().id, context.param("shiftId"));
  if (!shift) throw http::not_found("Turno non trovato.");
  return std::move(*shift);
}

// The locations a list covers: the one of ?storeId= (a location of the
// company, else 404), or every location of the company.
std::vector<std::string> locations_of_query(app::RequestContext& context) {
  const auto& company_id = context.company().id;
  // An empty ?storeId= counts as absent and lists every location.
  if (const auto store_id = context.query("storeId"); store_id && !store_id->empty()) {
    if (!people::find_location(context.db(), company_id, *store_id))
      throw http::not_found("Sede non trovata.");
    return {*store_id};
  }
  std::vector<std::string> ids;
  for (const auto& location : people::list_locations(context.db(), company_id))
    ids.push_back(location.id);
  return ids;
}

}  // namespace

http::Response list_shifts(app::RequestContext& context) {
  // Missing bounds default to the widest dates. With no filters, every shift of each covered
  // location is listed.
  const auto from = context.date_query("from").value_or("0000-01-01");
  const auto to = context.date_query("to").value_or("9999-12-31");
  auto answer = nlohmann::json::array();
  // Results are concatenated location by location, in the order locations_of_query returns them.
  for (const auto& location_id : locations_of_query(context)) {
    for (const auto& shift :
         shifts::list_shifts(context.db(), context.company().id, location_id, from, to)) {
      answer.push_back(shifts::shift_json(shift));
    }
  }
  return http::json_response(200, answer);
}

http::Response create_shift(app::RequestContext& context) {
  // Id and company are set before the body is read, so check_shift can scope its lookups by
  // company_id.
  shifts::Shift shift{.id = new_id(), .company_id = context.company().id};
  take_shift_fields(context.body(kFieldLabels), shift);
  check_shift(context, shift);
  // The row is stored only after check_shift has passed; a refusal throws before any write.
  shifts::insert_shift(context.db(), shift, context.now());
  announce(context, shift);
  return http::json_response(201, shifts::shift_json(shift));
}

http::Response update_shift(app::RequestContext& context) {
  auto shift = shift_in_path(context);
  // A copy of the stored shift, kept so its old location and employee can be announced.
  const auto before = shift;
  take_shift_fields(context.body(kFieldLabels), shift);
  check_shift(context, shift);
  shifts::update_shift(context.db(), shift, context.now());
  announce(context, shift);
  // When the shift moves to another location or employee, the old pair is announced too, so views
  // of the previous store or employee also refresh. For example, moving from store A to B emits
  // one event for B and one for A.
  if (before.location_id != shift.location_id || before.employee_id != shift.employee_id)
    announce(context, before);
  return http::json_response(200, shifts::shift_json(shift));
}

http::Response delete_shift(app::RequestContext& context) {
  // Loaded first, so the 404 applies and the event can still name the location and employee after
  // the row is gone.
  const auto shift = shift_in_path(context);
  shifts::delete_shift(context.db(), shift.id);
  announce(context, shift);
  return http::no_content();
}

http::Response list_shift_types(app::RequestContext& context) {
  auto answer = nlohmann::json::array();
  // Shift types belong to locations. Without storeId, the answer holds every location's types in
  // one flat array.
  for (const auto& location_id : locations_of_query(context)) {
    for (const auto& type : shifts::list_shift_types(context.db(), location_id))
      answer.push_back(shifts::shift_type_json(type));
  }
  return http::json_response(200, answer);
}

}  // namespace mirtel::handlers
