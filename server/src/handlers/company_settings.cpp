/*
 * Reads and writes a company's settings, always for the company the request context resolved. An
 * update applies the body to a copy of the loaded settings and saves it. It emits a time-clock
 * change event only when time_clock_policy_changed finds a difference between before and after.
 */
#include "handlers/company_settings.hpp"

#include <nlohmann/json.hpp>

#include "realtime/kinds.hpp"
#include "settings/company_settings.hpp"

namespace mirtel::handlers {

http::Response get_company_settings(app::RequestContext& context) {
  return http::json_response(200, settings::company_settings_json(settings::load_company_settings(
                                      context.db(), context.company().id)));
}

http::Response update_company_settings(app::RequestContext& context) {
  const auto& company_id = context.company().id;
  const auto before = settings::load_company_settings(context.db(), company_id);
  // The copy keeps before unchanged, so the comparison below sees the stored values.
  auto after = before;
  settings::take_company_settings(context.body(), after);
  settings::save_company_settings(context.db(), company_id, after, context.now());
  if (settings::time_clock_policy_changed(before, after)) {
    context.emit({.kind = realtime::kinds::kTimeClockChanged, .company_id = company_id});
  }
  return http::json_response(200, settings::company_settings_json(after));
}

}  // namespace mirtel::handlers
