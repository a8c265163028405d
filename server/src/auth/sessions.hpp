#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "auth/users.hpp"
#include "common/clock.hpp"
#include "security/token_keyring.hpp"
#include "storage/connection.hpp"

namespace mirtel::auth {

struct SessionRef {
  std::string id;
  std::optional<std::string> device_id;
};

struct Authenticated {
  User user;
  SessionRef session;
};

struct IssuedSession {
  std::string id;
  std::string token;  // given to the client once; only its keyed hash is stored
};

// The user behind a bearer token, when its session is neither expired nor
// revoked.
std::optional<Authenticated> authenticate(storage::Connection& db,
                                          const security::TokenKeyring& keyring,
                                          std::string_view token, Millis now);
bool is_session_active(storage::Connection& db, const std::string& session_id, Millis now);

// A new session lasting the platform's session duration.
IssuedSession create_session(storage::Connection& db, const security::TokenKeyring& keyring,
                             const std::string& user_id,
                             const std::optional<std::string>& device_id, Millis now);

void revoke_session(storage::Connection& db, const std::string& session_id, Millis now);
// These answer the ids of the sessions they ended.
std::vector<std::string> revoke_device_sessions(storage::Connection& db,
                                                const std::string& device_id, Millis now);
std::vector<std::string> revoke_user_sessions(storage::Connection& db, const std::string& user_id,
                                              Millis now);

}  // namespace mirtel::auth
