#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "app/json_body.hpp"
#include "common/clock.hpp"
#include "storage/connection.hpp"

namespace mirtel::settings {

// The settings of a company, with the defaults a company has until they are
// first saved: the business day's cut-off and the default sharing of
// customer records, and the time-clock policy.
struct CompanySettings {
  std::string business_day_cutoff = "05:00";
  std::string default_share_policy = "private";  // private, selected or workspace
  std::int64_t time_clock_rounding_minutes = 0;  // 0, 1, 5, 10, 15 or 30
  bool time_clock_require_approval = true;
  std::int64_t time_clock_auto_close_hours = 14;  // 0 = never
  bool time_clock_badge_enabled = true;
  bool time_clock_allow_manual = true;
  bool time_clock_sync_enabled = true;
  std::int64_t time_clock_sync_interval_seconds = 30;  // 5 to 3600
  std::string time_clock_provider = "akuvox";          // akuvox, kiosk or manual
  bool time_clock_allow_external_stores = false;

  bool operator==(const CompanySettings&) const = default;
};

// The company's time zone (an IANA name), the zone its calendar days are
// counted in; "Europe/Rome", the default of every company, when the company
// is unknown.
std::string company_time_zone(storage::Connection& db, const std::string& company_id);

CompanySettings load_company_settings(storage::Connection& db, const std::string& company_id);
void save_company_settings(storage::Connection& db, const std::string& company_id,
                           const CompanySettings& settings, Millis now);

// Reads the keys the body carries onto the settings (the others keep their
// values) and checks the result: 422 with a message naming the field.
void take_company_settings(const app::JsonBody& body, CompanySettings& settings);

// Whether the time-clock keys differ.
bool time_clock_policy_changed(const CompanySettings& before, const CompanySettings& after);

nlohmann::json company_settings_json(const CompanySettings& settings);

}  // namespace mirtel::settings
