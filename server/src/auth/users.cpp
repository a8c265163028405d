/*
 * Reads and writes rows of the users table through prepared statements, and turns a user into the
 * JSON the client reads. Both lookups share one column list and one row reader, so the SELECT and
 * the reader must name the same columns in the same order.
 */
#include "auth/users.hpp"

#include <nlohmann/json.hpp>

#include "common/ids.hpp"
#include "common/json_values.hpp"

namespace mirtel::auth {
namespace {

// read_user takes these columns by position, so a column added here must be read there at the same
// index.
constexpr const char* kColumns = "id, email, display_name, password_hash, is_system_admin, role";

User read_user(const storage::Statement& row) {
  return User{row.text(0), row.text(1),    row.text(2),
              row.text(3), row.boolean(4), row.optional_text(5)};
}

}  // namespace

std::optional<User> find_user_by_email(storage::Connection& db, const std::string& email) {
  auto query =
      db.prepare(std::string("SELECT ") + kColumns + " FROM users WHERE lower(email) = lower(?1)");
  query.bind(1, email);
  if (!query.step()) return std::nullopt;
  return read_user(query);
}

std::optional<User> find_user_by_id(storage::Connection& db, const std::string& id) {
  auto query = db.prepare(std::string("SELECT ") + kColumns + " FROM users WHERE id = ?1");
  query.bind(1, id);
  if (!query.step()) return std::nullopt;
  return read_user(query);
}

void set_password_hash(storage::Connection& db, const std::string& user_id,
                       const std::string& hash) {
  db.prepare("UPDATE users SET password_hash = ?2 WHERE id = ?1")
      .bind(1, user_id)
      .bind(2, hash)
      .execute();
}

std::string create_user(storage::Connection& db, const User& user, Millis now) {
  // An empty id gets a fresh random one, and a given id is kept, so a caller can choose ids ahead
  // of time.
  auto id = user.id.empty() ? new_id() : user.id;
  db.prepare(
        "INSERT INTO users (id, email, display_name, password_hash, is_system_admin, role, "
        "created_at) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)")
      .bind(1, id)
      .bind(2, user.email)
      .bind(3, user.display_name)
      .bind(4, user.password_hash)
      .bind(5, user.is_system_admin)
      .bind(6, user.role)
      .bind(7, now)
      .execute();
  return id;
}

nlohmann::json user_json(const User& user) {
  // The password hash is left out, and a missing role comes out as null rather than being omitted.
  return {
      {"id", user.id},
      {"displayName", user.display_name},
      {"email", user.email},
      {"isSystemAdmin", user.is_system_admin},
      {"role", text_or_null(user.role)},
  };
}

}  // namespace mirtel::auth
