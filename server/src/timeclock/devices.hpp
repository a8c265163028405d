#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "common/clock.hpp"
#include "security/token_keyring.hpp"
#include "storage/connection.hpp"

namespace mirtel::timeclock {

// A wall terminal or web kiosk of a company. Defaults are those of a new
// device. The kiosk token is kept only as a keyed hash.
struct Device {
  std::string id;
  std::string company_id;
  std::string store_id;
  std::string name;
  std::string vendor = "akuvox";  // akuvox or kiosk
  std::optional<std::string> model;
  std::optional<std::string> serial_number;
  std::optional<std::string> ip_address;
  std::optional<std::string> api_username;
  std::string direction = "alternating";  // alternating, entry, exit or both
  std::string api_auth_mode = "basic";    // basic, digest, allowlist or none
  bool sync_enabled = true;
  std::optional<std::string> external_id;
  std::string status = "active";  // active or revoked
  std::string token_hash;
  std::optional<Millis> last_seen_at;
  std::optional<Millis> last_sync_at;
  std::optional<std::string> last_error;
};

// The keyed hash under which a device's token is kept.
std::string device_token_hash(const security::TokenKeyring& keyring, std::string_view token);

void insert_device(storage::Connection& db, const Device& device, Millis now);
std::optional<Device> find_device(storage::Connection& db, const std::string& device_id);
std::optional<Device> find_device_by_token_hash(storage::Connection& db,
                                                const std::string& token_hash);
// What the connector reported: last contact, last import and last error.
void record_device_contact(storage::Connection& db, const Device& device, Millis now);

// The company's devices as the API shows them (with the location's name, never
// the token or its hash), oldest first; one of them in the same form.
nlohmann::json devices_json(storage::Connection& db, const std::string& company_id);
nlohmann::json device_json(storage::Connection& db, const std::string& company_id,
                           const std::string& device_id);

}  // namespace mirtel::timeclock
