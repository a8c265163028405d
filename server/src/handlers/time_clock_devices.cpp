/*
 * HTTP handlers that list a company's time clock devices and register new ones. Creation runs in a
 * fixed order: the body is screened for password fields, then copied into a Device with a fresh id
 * and the caller's company. Terminal fields are cleared for kiosks, and the device is validated
 * against the allowed vendor, direction and auth values and an active location of the same
 * company. A random token is generated and only its keyed hash is stored. The plain token goes
 * back once in the response, and the kiosk endpoint later finds the device by hashing the token it
 * presents.
 */
#include "handlers/time_clock_devices.hpp"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <string_view>

#include "app/body_fields.hpp"
#include "common/ids.hpp"
#include "http/api_error.hpp"
#include "people/locations.hpp"
#include "realtime/kinds.hpp"
#include "security/secrets.hpp"
#include "timeclock/devices.hpp"

namespace mirtel::handlers {
namespace {

constexpr std::size_t kMaxId = 100;
constexpr std::size_t kMaxName = 100;
constexpr std::size_t kMaxShort = 100;
constexpr std::size_t kMaxAddress = 253;
// Values are compared exactly and case-sensitively, so for example "Akuvox" is refused while
// "akuvox" passes.
constexpr std::array<std::string_view, 2> kVendors{"akuvox", "kiosk"};
constexpr std::array<std::string_view, 4> kDirections{"alternating", "entry", "exit", "both"};
constexpr std::array<std::string_view, 4> kAuthModes{"basic", "digest", "allowlist", "none"};

// The terminal dialog's labels, so that refusals name fields as the user sees them.
constexpr std::array kFieldLabels{
    app::FieldLabel{"name", "Nome dispositivo"},
    app::FieldLabel{"storeId", "Store"},
    app::FieldLabel{"vendor", "Tipo dispositivo"},
    app::FieldLabel{"model", "Modello"},
    app::FieldLabel{"serialNumber", "Numero di serie"},
    app::FieldLabel{"ipAddress", "IP o hostname"},
    app::FieldLabel{"apiUsername", "Utente API"},
    app::FieldLabel{"apiAuthMode", "Autenticazione API"},
    app::FieldLabel{"direction", "Direzione eventi"},
    app::FieldLabel{"externalId", "ID esterno"},
};

// Runs a linear search over the fixed list and throws 422 with the given message when the value is
// not among the list's values.
template <std::size_t N>
void require_one_of(const std::array<std::string_view, N>& values, std::string_view value,
                    const char* message) {
  if (std::ranges::find(values, value) == values.end()) throw http::unprocessable(message);
}

// Terminal passwords stay in the local connector: a body that carries one
// under any name is refused, so that none is ever stored.
void refuse_passwords(const app::JsonBody& body) {
  // Each top-level key is lower-cased before the check, so for example "apiPassword" becomes
  // "apipassword" and is refused just like "password".
  for (const auto& [key, value] : body.value().items()) {
    std::string lower(key);
    std::ranges::transform(lower, lower.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower.find("password") != std::string::npos) {
      throw http::unprocessable(
          "La password del terminale non viene salvata in Mirtel Work: configurala nel connector "
          "locale.");
    }
  }
}

void take_device_fields(const app::JsonBody& body, timeclock::Device& device) {
  app::take_text(body, "storeId", device.store_id, kMaxId);
  app::take_text(body, "name", device.name, kMaxName);
  app::take_text(body, "vendor", device.vendor, kMaxShort);
  app::take_optional_text(body, "model", device.model, kMaxShort);
  app::take_optional_text(body, "serialNumber", device.serial_number, kMaxShort);
  app::take_optional_text(body, "ipAddress", device.ip_address, kMaxAddress);
  app::take_optional_text(body, "apiUsername", device.api_username, kMaxShort);
  app::take_text(body, "direction", device.direction, kMaxShort);
  app::take_text(body, "apiAuthMode", device.api_auth_mode, kMaxShort);
  app::take_flag(body, "syncEnabled", device.sync_enabled);
  app::take_optional_text(body, "externalId", device.external_id, kMaxShort);
  // The kiosk reset runs after every field is read, so terminal data sent with the kiosk vendor is
  // discarded rather than refused.
  if (device.vendor == "kiosk") {
    // A kiosk has no terminal data.
    device.model.reset();
    device.serial_number.reset();
    device.ip_address.reset();
    device.api_username.reset();
  }
}

// Requires a non-empty name and values from the three lists. The store is looked up within the
// device's own company and must be active, so a store of another company is refused like a missing
// one.
void check_device(app::RequestContext& context, const timeclock::Device& device) {
  if (device.name.empty()) throw http::unprocessable("Il nome del dispositivo è obbligatorio.");
  require_one_of(kVendors, device.vendor, "Tipo dispositivo non valido: Akuvox o kiosk web.");
  require_one_of(kDirections, device.direction, "Direzione eventi non valida.");
  require_one_of(kAuthModes, device.api_auth_mode, "Autenticazione API non valida.");
  const auto location = people::find_location(context.db(), device.company_id, device.store_id);
  if (!location || !location->is_active) {
    throw http::unprocessable("Scegli una sede attiva della società.");
  }
}

}  // namespace

http::Response list_time_clock_devices(app::RequestContext& context) {
  return http::json_response(200, timeclock::devices_json(context.db(), context.company().id));
}

http::Response create_time_clock_device(app::RequestContext& context) {
  const auto& body = context.body(kFieldLabels);
  // Runs before any field is read, so a body with a password key is refused even when its other
  // fields are also invalid.
  refuse_passwords(body);
  timeclock::Device device{.id = new_id(), .company_id = context.company().id};
  take_device_fields(body, device);
  check_device(context, device);
  // The plain token lives only in this request. The stored row keeps the hash made with the
  // service keyring, and the response is the one place the token appears.
  const auto token = security::random_token();
  device.token_hash = timeclock::device_token_hash(context.services().keyring(), token);
  timeclock::insert_device(context.db(), device, context.now());
  context.emit({.kind = realtime::kinds::kTimeClockChanged,
                .company_id = device.company_id,
                .store_id = device.store_id,
                .entity_id = device.id});
  // The device is serialised by reading it back through device_json, not from the local struct.
  return http::json_response(
      201, {{"device", timeclock::device_json(context.db(), device.company_id, device.id)},
            {"deviceToken", token}});
}

}  // namespace mirtel::handlers
