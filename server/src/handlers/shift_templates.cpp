/*
 * Lists, creates, updates and deletes the shift templates of the location named in the path.
 * Create and update share one read step and one check step. The body's keys are merged into a
 * template, either a new one with a fresh id or the stored one, and only then is the whole
 * template validated, so a partial PATCH is checked against stored values too. Templates are
 * looked up within their location, so one from another location answers 404. Both write handlers
 * answer with the in-memory template rather than reading it back.
 */
#include "handlers/shift_templates.hpp"

#include <array>
#include <nlohmann/json.hpp>

#include "app/body_fields.hpp"
#include "common/ids.hpp"
#include "common/json_values.hpp"
#include "handlers/locations.hpp"
#include "http/api_error.hpp"
#include "people/shift_templates.hpp"

namespace mirtel::handlers {
namespace {

constexpr std::size_t kMaxName = 100;
constexpr std::size_t kMaxShort = 20;
// One day in minutes (1440), the longest break check_shift_template accepts.
constexpr std::int64_t kMaxBreakMinutes = std::int64_t{24} * 60;

// The shift-template dialog's labels, so that refusals name fields as the user sees them.
constexpr std::array kFieldLabels{
    app::FieldLabel{"name", "Nome"},
    app::FieldLabel{"family", "Tipo"},
    app::FieldLabel{"startTime", "Inizio"},
    app::FieldLabel{"endTime", "Fine"},
    app::FieldLabel{"breakMinutes", "Pausa (minuti)"},
    app::FieldLabel{"weekdays", "Giorni"},
    app::FieldLabel{"isActive", "Stato"},
};

// Each take_* call changes its field only when its key is present. breakMinutes is read across the
// whole 32-bit range here and narrowed to 0 through 1440 later, in check_shift_template.
void take_shift_template_fields(const app::JsonBody& body, people::ShiftTemplate& shift) {
  app::take_text(body, "name", shift.name, kMaxName);
  app::take_text(body, "family", shift.family, kMaxShort);
  app::take_text(body, "startTime", shift.start_time, kMaxShort);
  app::take_text(body, "endTime", shift.end_time, kMaxShort);
  app::take_integer(body, "breakMinutes", shift.break_minutes, app::kMinInt32, app::kMaxInt32);
  // The list holds at most 7 entries, from 1 (Monday) to 7 (Sunday), and weekday_mask folds it
  // into the stored mask. A failed conversion is refused here, while a mask of zero is refused
  // later, in check_shift_template.
  if (const auto days =
          body.optional_integer_array("weekdays", 7, app::kMinInt32, app::kMaxInt32)) {
    const auto mask = people::weekday_mask(*days);
    if (!mask)
      throw http::unprocessable("I giorni devono essere numeri da 1 (lunedì) a 7 (domenica).");
    shift.weekdays = *mask;
  }
  app::take_flag(body, "isActive", shift.is_active);
}

void check_shift_template(const people::ShiftTemplate& shift) {
  if (shift.name.empty()) throw http::unprocessable("Il nome del turno è obbligatorio.");
  // Only the exact strings staff and cash are accepted, so case matters.
  if (shift.family != "staff" && shift.family != "cash")
    throw http::unprocessable("Tipo di turno non valido: usa staff o cash.");
  app::check_time_of_day(shift.start_time, "Inizio");
  app::check_time_of_day(shift.end_time, "Fine");
  if (shift.break_minutes < 0 || shift.break_minutes > kMaxBreakMinutes)
    throw http::unprocessable("La pausa deve essere tra 0 e 1440 minuti.");
  if (shift.weekdays == 0)
    throw http::unprocessable("Scegli almeno un giorno in cui il turno può essere pianificato.");
}

// The path's location is resolved first, and the template is then searched only within that
// location.
people::ShiftTemplate template_in_path(app::RequestContext& context) {
  const auto location = location_in_path(context);
  auto shift = people::find_shift_template(context.db(), location.id, context.param("templateId"));
  if (!shift) throw http::not_found("Turno non trovato.");
  return std::move(*shift);
}

}  // namespace

http::Response list_shift_templates(app::RequestContext& context) {
  return http::json_response(
      200, json_list(people::list_shift_templates(context.db(), location_in_path(context).id),
                     people::shift_template_json));
}

http::Response create_shift_template(app::RequestContext& context) {
  // The id is generated before the body is read, so a refused body simply discards it. Success
  // answers 201.
  people::ShiftTemplate shift{.id = new_id(), .location_id = location_in_path(context).id};
  take_shift_template_fields(context.body(kFieldLabels), shift);
  check_shift_template(shift);
  people::insert_shift_template(context.db(), shift, context.now());
  return http::json_response(201, people::shift_template_json(shift));
}

http::Response update_shift_template(app::RequestContext& context) {
  auto shift = template_in_path(context);
  take_shift_template_fields(context.body(kFieldLabels), shift);
  check_shift_template(shift);
  people::update_shift_template(context.db(), shift, context.now());
  return http::json_response(200, people::shift_template_json(shift));
}

// The delete uses the id found through template_in_path, so a template from another location gets
// 404 rather than being removed.
http::Response delete_shift_template(app::RequestContext& context) {
  people::delete_shift_template(context.db(), template_in_path(context).id);
  return http::no_content();
}

}  // namespace mirtel::handlers
