/*
 * Stores and checks remembered-device tokens. Each token is random, only its keyed hash under the
 * "device" purpose is saved, and lookups hash the presented token the same way. Devices are
 * created, found while unrevoked and unexpired, rotated to a fresh token with a renewed lifetime,
 * and revoked singly or per user; revoking keeps the row and only sets revoked_at.
 */
#include "auth/devices.hpp"

#include "common/ids.hpp"
#include "security/secrets.hpp"

namespace mirtel::auth {
namespace {
// Used both when storing and when looking up, so the hashes agree; sessions and reset links in
// this code use other purpose strings.
constexpr std::string_view kPurpose = "device";
}

IssuedDevice create_device(storage::Connection& db, const security::TokenKeyring& keyring,
                           const std::string& user_id, const DeviceDetails& details, Millis now) {
  IssuedDevice device{new_id(), security::random_token()};
  // ?7 is bound once and fills both created_at and last_seen_at.
  db.prepare(
        "INSERT INTO devices (id, user_id, token_hash, name, ip, user_agent, created_at, "
        "last_seen_at, expires_at) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?7, ?8)")
      .bind(1, device.id)
      .bind(2, user_id)
      .bind(3, keyring.hash(kPurpose, device.token))
      .bind(4, details.name)
      .bind(5, details.ip)
      .bind(6, details.user_agent)
      .bind(7, now)
      .bind(8, now + kDeviceLifetime)
      .execute();
  return device;
}

std::optional<std::string> find_active_device(storage::Connection& db,
                                              const security::TokenKeyring& keyring,
                                              std::string_view token,
                                              const std::optional<std::string>& user_id,
                                              Millis now) {
  // The typed comparison comes before `?3 IS NULL`, so that PostgreSQL knows
  // the type of ?3.
  auto query = db.prepare(
      "SELECT id FROM devices WHERE token_hash = ?1 AND revoked_at IS NULL AND expires_at > ?2 "
      "AND (user_id = ?3 OR ?3 IS NULL)");
  query.bind(1, keyring.hash(kPurpose, token)).bind(2, now).bind(3, user_id);
  if (!query.step()) return std::nullopt;
  return query.text(0);
}

std::string device_owner(storage::Connection& db, const std::string& device_id) {
  auto query = db.prepare("SELECT user_id FROM devices WHERE id = ?1");
  query.bind(1, device_id);
  query.step();
  return query.text(0);
}

std::string rotate_device_token(storage::Connection& db, const security::TokenKeyring& keyring,
                                const std::string& device_id, Millis now) {
  auto token = security::random_token();
  // Only the hash changes, so the old token stops matching at once; revoked_at is untouched, so
  // rotating never revives a revoked device.
  db.prepare("UPDATE devices SET token_hash = ?2, last_seen_at = ?3, expires_at = ?4 WHERE id = ?1")
      .bind(1, device_id)
      .bind(2, keyring.hash(kPurpose, token))
      .bind(3, now)
      .bind(4, now + kDeviceLifetime)
      .execute();
  return token;
}

void revoke_device(storage::Connection& db, const std::string& device_id, Millis now) {
  // The revoked_at IS NULL guard keeps the first revocation time when this is called twice.
  db.prepare("UPDATE devices SET revoked_at = ?2 WHERE id = ?1 AND revoked_at IS NULL")
      .bind(1, device_id)
      .bind(2, now)
      .execute();
}

void revoke_user_devices(storage::Connection& db, const std::string& user_id, Millis now) {
  db.prepare("UPDATE devices SET revoked_at = ?2 WHERE user_id = ?1 AND revoked_at IS NULL")
      .bind(1, user_id)
      .bind(2, now)
      .execute();
}

}  // namespace mirtel::auth
