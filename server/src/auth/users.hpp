#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "common/clock.hpp"
#include "storage/connection.hpp"

namespace mirtel::auth {

struct User {
  std::string id;
  std::string email;
  std::string display_name;
  std::string password_hash;
  bool is_system_admin = false;
  std::optional<std::string> role;
};

std::optional<User> find_user_by_email(storage::Connection& db, const std::string& email);
std::optional<User> find_user_by_id(storage::Connection& db, const std::string& id);
void set_password_hash(storage::Connection& db, const std::string& user_id,
                       const std::string& hash);
// Inserts the account; answers its id.
std::string create_user(storage::Connection& db, const User& user, Millis now);

// The signed-in user as the client reads it (`GET /me`, a session's `user`).
nlohmann::json user_json(const User& user);

}  // namespace mirtel::auth
