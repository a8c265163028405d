#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/clock.hpp"
#include "security/token_keyring.hpp"
#include "storage/connection.hpp"

namespace mirtel::auth {

// A remembered device stays valid this long after its last sign-in.
constexpr Millis kDeviceLifetime = 90 * kDay;

struct IssuedDevice {
  std::string id;
  std::string token;  // given to the client once; only its keyed hash is stored
};

struct DeviceDetails {
  std::string name;
  std::optional<std::string> ip;
  std::optional<std::string> user_agent;
};

IssuedDevice create_device(storage::Connection& db, const security::TokenKeyring& keyring,
                           const std::string& user_id, const DeviceDetails& details, Millis now);

// The id of the device behind a token when it is neither revoked nor expired
// and, when user_id is given, belongs to that user.
std::optional<std::string> find_active_device(storage::Connection& db,
                                              const security::TokenKeyring& keyring,
                                              std::string_view token,
                                              const std::optional<std::string>& user_id,
                                              Millis now);
std::string device_owner(storage::Connection& db, const std::string& device_id);

// Replaces the device's token (the old one stops working) and extends its
// life; answers the new token.
std::string rotate_device_token(storage::Connection& db, const security::TokenKeyring& keyring,
                                const std::string& device_id, Millis now);

void revoke_device(storage::Connection& db, const std::string& device_id, Millis now);
void revoke_user_devices(storage::Connection& db, const std::string& user_id, Millis now);

}  // namespace mirtel::auth
