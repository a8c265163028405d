/*
 * Reads and writes rows of time_clock_devices. Every SELECT begins with the kColumns list, so
 * read_device maps columns 0–17 by position, and the queries that join locations find the
 * location's name at column 18. Lookups by id or by token hash yield an optional Device. The JSON
 * functions build the API form, which leaves out token_hash. A device's token is stored only as a
 * keyed hash made under a fixed label.
 */
#include "timeclock/devices.hpp"

#include <nlohmann/json.hpp>

#include "common/instant.hpp"
#include "common/json_values.hpp"

namespace mirtel::timeclock {
namespace {

// This order fixes the positions read_device reads; adding or moving a column means shifting every
// index there and the 18 used for l.name. The d. prefixes require the table to be aliased d.
constexpr const char* kColumns =
    "d.id, d.company_id, d.store_id, d.name, d.vendor, d.model, d.serial_number, d.ip_address, "
    "d.api_username, d.direction, d.api_auth_mode, d.sync_enabled, d.external_id, d.status, "
    "d.token_hash, d.last_seen_at, d.last_sync_at, d.last_error";

// The statement must already be positioned on a row by step(). Optional columns turn NULL into
// nullopt, and sync_enabled is true for any nonzero integer.
Device read_device(const storage::Statement& row) {
  return {.id = row.text(0),
          .company_id = row.text(1),
          .store_id = row.text(2),
          .name = row.text(3),
          .vendor = row.text(4),
          .model = row.optional_text(5),
          .serial_number = row.optional_text(6),
          .ip_address = row.optional_text(7),
          .api_username = row.optional_text(8),
          .direction = row.text(9),
          .api_auth_mode = row.text(10),
          .sync_enabled = row.boolean(11),
          .external_id = row.optional_text(12),
          .status = row.text(13),
          .token_hash = row.text(14),
          .last_seen_at = row.optional_integer(15),
          .last_sync_at = row.optional_integer(16),
          .last_error = row.optional_text(17)};
}

// The store name comes from the joined locations row, not from Device. Empty optionals become JSON
// null, and token_hash is left out.
nlohmann::json to_json(const Device& device, const std::string& store_name) {
  return {{"id", device.id},
          {"storeId", device.store_id},
          {"storeName", store_name},
          {"name", device.name},
          {"vendor", device.vendor},
          {"model", text_or_null(device.model)},
          {"serialNumber", text_or_null(device.serial_number)},
          {"ipAddress", text_or_null(device.ip_address)},
          {"apiUsername", text_or_null(device.api_username)},
          {"direction", device.direction},
          {"apiAuthMode", device.api_auth_mode},
          {"syncEnabled", device.sync_enabled},
          {"externalId", text_or_null(device.external_id)},
          {"status", device.status},
          {"lastSeenAt", instant_or_null(device.last_seen_at)},
          {"lastSyncAt", instant_or_null(device.last_sync_at)},
          {"lastError", text_or_null(device.last_error)}};
}

// Only the first returned row is read; an empty result gives nullopt.
std::optional<Device> first_device(storage::Statement& query) {
  if (!query.step()) return std::nullopt;
  return read_device(query);
}

}  // namespace

// A stored hash can only be matched by hashing a presented token with the same keyring under this
// same label.
std::string device_token_hash(const security::TokenKeyring& keyring, std::string_view token) {
  return keyring.hash("time-clock-device", token);
}

// ?16 is used twice, so created_at and updated_at both get now. sync_enabled binds as 1 or 0, and
// empty optionals bind NULL.
void insert_device(storage::Connection& db, const Device& device, Millis now) {
  db.prepare(
        "INSERT INTO time_clock_devices (id, company_id, store_id, name, vendor, model, "
        "serial_number, ip_address, api_username, direction, api_auth_mode, sync_enabled, "
        "external_id, status, token_hash, created_at, updated_at) VALUES (?1, ?2, ?3, ?4, ?5, "
        "?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?16)")
      .bind(1, device.id)
      .bind(2, device.company_id)
      .bind(3, device.store_id)
      .bind(4, device.name)
      .bind(5, device.vendor)
      .bind(6, device.model)
      .bind(7, device.serial_number)
      .bind(8, device.ip_address)
      .bind(9, device.api_username)
      .bind(10, device.direction)
      .bind(11, device.api_auth_mode)
      .bind(12, device.sync_enabled)
      .bind(13, device.external_id)
      .bind(14, device.status)
      .bind(15, device.token_hash)
      .bind(16, now)
      .execute();
}

std::optional<Device> find_device(storage::Connection& db, const std::string& device_id) {
  auto query =
      db.prepare(std::string("SELECT ") + kColumns + " FROM time_clock_devices d WHERE d.id = ?1");
  query.bind(1, device_id);
  return first_device(query);
}

std::optional<Device> find_device_by_token_hash(storage::Connection& db,
                                                const std::string& token_hash) {
  auto query = db.prepare(std::string("SELECT ") + kColumns +
                          " FROM time_clock_devices d WHERE d.token_hash = ?1");
  query.bind(1, token_hash);
  return first_device(query);
}

// All three fields are overwritten with the Device's values, so an empty optional stores NULL; for
// example, a nullopt last_error clears the previous error. The caller passes the whole updated
// Device.
void record_device_contact(storage::Connection& db, const Device& device, Millis now) {
  db.prepare(
        "UPDATE time_clock_devices SET last_seen_at = ?2, last_sync_at = ?3, last_error = ?4, "
        "updated_at = ?5 WHERE id = ?1")
      .bind(1, device.id)
      .bind(2, device.last_seen_at)
      .bind(3, device.last_sync_at)
      .bind(4, device.last_error)
      .bind(5, now)
      .execute();
}

// The inner JOIN leaves out a device whose store_id has no locations row. Ties on created_at fall
// to the lower-cased name, then to id, so the order is stable.
nlohmann::json devices_json(storage::Connection& db, const std::string& company_id) {
  auto query =
      db.prepare(std::string("SELECT ") + kColumns +
                 ", l.name FROM time_clock_devices d JOIN locations l ON l.id = d.store_id "
                 "WHERE d.company_id = ?1 ORDER BY d.created_at, lower(d.name), d.id");
  query.bind(1, company_id);
  auto list = nlohmann::json::array();
  while (query.step()) list.push_back(to_json(read_device(query), query.text(18)));
  return list;
}

nlohmann::json device_json(storage::Connection& db, const std::string& company_id,
                           const std::string& device_id) {
  // Filtering on company_id as well as id makes a device of another company read as missing.
  auto query =
      db.prepare(std::string("SELECT ") + kColumns +
                 ", l.name FROM time_clock_devices d JOIN locations l ON l.id = d.store_id "
                 "WHERE d.company_id = ?1 AND d.id = ?2");
  query.bind(1, company_id).bind(2, device_id);
  // No match answers JSON null.
  if (!query.step()) return nullptr;
  return to_json(read_device(query), query.text(18));
}

}  // namespace mirtel::timeclock
