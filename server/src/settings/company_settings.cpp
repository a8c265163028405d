/*
 * Stores one row of settings per company and reads it back, falling back to the struct's defaults
 * when no row exists. It also merges a JSON body into loaded settings and then checks every field.
 * A caller loads, applies take_company_settings, then saves; kColumns fixes the column order that
 * both the read indexes and the bind positions follow. time_clock_policy_changed tells time-clock
 * changes apart from the other two fields, and company_settings_json writes the same camelCase
 * keys that the body is read with.
 */
#include "settings/company_settings.hpp"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <string_view>

#include "app/body_fields.hpp"
#include "http/api_error.hpp"

namespace mirtel::settings {
namespace {

// Longest text accepted for the cut-off, the share policy and the provider.
constexpr std::size_t kMaxShort = 20;
// The only rounding values take_company_settings accepts.
constexpr std::array<std::int64_t, 6> kRoundings{0, 1, 5, 10, 15, 30};
constexpr std::array<std::string_view, 3> kProviders{"akuvox", "kiosk", "manual"};
constexpr std::array<std::string_view, 3> kSharePolicies{"private", "selected", "workspace"};
// 8784 hours, the hours in a leap year; the upper bound for auto-close.
constexpr std::int64_t kMaxAutoCloseHours = 24 * 366;

// Shared by the SELECT and the upsert: the read indexes 0 to 10 and the bind positions 2 to 12
// follow this order, so a new column has to go here and into both lists at the same place.
constexpr const char* kColumns =
    "business_day_cutoff, default_share_policy, time_clock_rounding_minutes, "
    "time_clock_require_approval, time_clock_auto_close_hours, time_clock_badge_enabled, "
    "time_clock_allow_manual, time_clock_sync_enabled, time_clock_sync_interval_seconds, "
    "time_clock_provider, time_clock_allow_external_stores";

template <std::size_t N>
bool one_of(const std::array<std::string_view, N>& values, std::string_view value) {
  return std::ranges::find(values, value) != values.end();
}

}  // namespace

CompanySettings load_company_settings(storage::Connection& db, const std::string& company_id) {
  auto query = db.prepare(std::string("SELECT ") + kColumns +
                          " FROM company_settings WHERE company_id = ?1");
  query.bind(1, company_id);
  // No row yet: every field keeps the struct's default, for example cut-off "05:00" and a sync
  // every 30 seconds.
  if (!query.step()) return {};
  return {.business_day_cutoff = query.text(0),
          .default_share_policy = query.text(1),
          .time_clock_rounding_minutes = query.integer(2),
          .time_clock_require_approval = query.boolean(3),
          .time_clock_auto_close_hours = query.integer(4),
          .time_clock_badge_enabled = query.boolean(5),
          .time_clock_allow_manual = query.boolean(6),
          .time_clock_sync_enabled = query.boolean(7),
          .time_clock_sync_interval_seconds = query.integer(8),
          .time_clock_provider = query.text(9),
          .time_clock_allow_external_stores = query.boolean(10)};
}

void save_company_settings(storage::Connection& db, const std::string& company_id,
                           const CompanySettings& settings, Millis now) {
  // The first save inserts the row, and each later save overwrites every column; ?13 stamps
  // updated_at with now in both cases.
  db.prepare(std::string("INSERT INTO company_settings (company_id, ") + kColumns +
             ", updated_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13) "
             "ON CONFLICT (company_id) DO UPDATE SET business_day_cutoff = ?2, "
             "default_share_policy = ?3, time_clock_rounding_minutes = ?4, "
             "time_clock_require_approval = ?5, time_clock_auto_close_hours = ?6, "
             "time_clock_badge_enabled = ?7, time_clock_allow_manual = ?8, "
             "time_clock_sync_enabled = ?9, time_clock_sync_interval_seconds = ?10, "
             "time_clock_provider = ?11, time_clock_allow_external_stores = ?12, "
             "updated_at = ?13")
      .bind(1, company_id)
      .bind(2, settings.business_day_cutoff)
      .bind(3, settings.default_share_policy)
      .bind(4, settings.time_clock_rounding_minutes)
      .bind(5, settings.time_clock_require_approval)
      .bind(6, settings.time_clock_auto_close_hours)
      .bind(7, settings.time_clock_badge_enabled)
      .bind(8, settings.time_clock_allow_manual)
      .bind(9, settings.time_clock_sync_enabled)
      .bind(10, settings.time_clock_sync_interval_seconds)
      .bind(11, settings.time_clock_provider)
      .bind(12, settings.time_clock_allow_external_stores)
      .bind(13, now)
      .execute();
}

void take_company_settings(const app::JsonBody& body, CompanySettings& settings) {
  // Each take leaves its field as it was when the key is absent; integers are only bounded to 32
  // bits here, and the narrower ranges are checked below.
  app::take_text(body, "businessDayCutoff", settings.business_day_cutoff, kMaxShort);
  app::take_text(body, "defaultSharePolicy", settings.default_share_policy, kMaxShort);
  app::take_integer(body, "timeClockRoundingMinutes", settings.time_clock_rounding_minutes,
                    app::kMinInt32, app::kMaxInt32);
  app::take_flag(body, "timeClockRequireApproval", settings.time_clock_require_approval);
  app::take_integer(body, "timeClockAutoCloseHours", settings.time_clock_auto_close_hours,
                    app::kMinInt32, app::kMaxInt32);
  app::take_flag(body, "timeClockBadgeEnabled", settings.time_clock_badge_enabled);
  app::take_flag(body, "timeClockAllowManual", settings.time_clock_allow_manual);
  app::take_flag(body, "timeClockSyncEnabled", settings.time_clock_sync_enabled);
  app::take_integer(body, "timeClockSyncIntervalSeconds", settings.time_clock_sync_interval_seconds,
                    app::kMinInt32, app::kMaxInt32);
  app::take_text(body, "timeClockProvider", settings.time_clock_provider, kMaxShort);
  app::take_flag(body, "timeClockAllowExternalStores", settings.time_clock_allow_external_stores);

  // The checks run on the merged result, so a body carrying only timeClockSyncIntervalSeconds: 2
  // fails at the interval check even though the other fields came from storage; the struct has
  // already been changed when a check throws.
  app::check_time_of_day(settings.business_day_cutoff, "Chiusura giornata");
  if (!one_of(kSharePolicies, settings.default_share_policy)) {
    throw http::unprocessable("Condivisione predefinita non valida.");
  }
  if (std::ranges::find(kRoundings, settings.time_clock_rounding_minutes) == kRoundings.end()) {
    throw http::unprocessable("Arrotondamento timbrature: scegli 0, 1, 5, 10, 15 o 30 minuti.");
  }
  // Accepts 0 to 8784 hours.
  if (settings.time_clock_auto_close_hours < 0 ||
      settings.time_clock_auto_close_hours > kMaxAutoCloseHours) {
    throw http::unprocessable("Auto-chiusura turno: indica un numero di ore da 0 in su.");
  }
  // Accepts 5 to 3600 seconds, that is, at most one hour between syncs.
  if (settings.time_clock_sync_interval_seconds < 5 ||
      settings.time_clock_sync_interval_seconds > 3600) {
    throw http::unprocessable("Intervallo sync: da 5 a 3600 secondi.");
  }
  if (!one_of(kProviders, settings.time_clock_provider)) {
    throw http::unprocessable("Provider timbrature non valido.");
  }
}

std::string company_time_zone(storage::Connection& db, const std::string& company_id) {
  auto query = db.prepare("SELECT timezone FROM companies WHERE id = ?1");
  query.bind(1, company_id);
  // When no company row is found, the zone falls back to "Europe/Rome" instead of failing.
  return query.step() ? query.text(0) : std::string("Europe/Rome");
}

bool time_clock_policy_changed(const CompanySettings& before, const CompanySettings& after) {
  // Takes a copy by value and blanks the two fields outside the time clock, so the defaulted ==
  // compares only time-clock keys: moving the cut-off from 05:00 to 06:00 alone returns false.
  auto policy_of = [](CompanySettings settings) {
    settings.business_day_cutoff.clear();
    settings.default_share_policy.clear();
    return settings;
  };
  return policy_of(before) != policy_of(after);
}

nlohmann::json company_settings_json(const CompanySettings& settings) {
  // The keys mirror those that take_company_settings reads, so this output can be sent back as a
  // body unchanged.
  return {{"businessDayCutoff", settings.business_day_cutoff},
          {"defaultSharePolicy", settings.default_share_policy},
          {"timeClockRoundingMinutes", settings.time_clock_rounding_minutes},
          {"timeClockRequireApproval", settings.time_clock_require_approval},
          {"timeClockAutoCloseHours", settings.time_clock_auto_close_hours},
          {"timeClockBadgeEnabled", settings.time_clock_badge_enabled},
          {"timeClockAllowManual", settings.time_clock_allow_manual},
          {"timeClockSyncEnabled", settings.time_clock_sync_enabled},
          {"timeClockSyncIntervalSeconds", settings.time_clock_sync_interval_seconds},
          {"timeClockProvider", settings.time_clock_provider},
          {"timeClockAllowExternalStores", settings.time_clock_allow_external_stores}};
}

}  // namespace mirtel::settings
