/*
 * Seeds the demo with five fixed accounts: one per company role, one without a role, and a
 * platform administrator. Each new user id is recorded in the context under the account's short
 * key.
 */
#include <array>
#include <optional>
#include <string_view>

#include "auth/users.hpp"
#include "demo/demo_context.hpp"

namespace mirtel::demo {
namespace {

// key is the name under which the new user's id is stored in context.users.
struct DemoAccount {
  std::string_view key;
  std::string_view email;
  std::string_view display_name;
  bool is_system_admin;
  std::optional<std::string_view> role;
};

constexpr std::array<DemoAccount, 5> kAccounts{{
    {"platform", "platform@mirtel.test", "Paola Piattaforma", true, "admin"},
    {"owner", "owner@mirtel.test", "Osvaldo Titolare", false, "owner"},
    {"admin", "admin@mirtel.test", "Adriana Amministratrice", false, "admin"},
    {"manager", "manager@mirtel.test", "Marco Responsabile", false, "manager"},
    {"member", "member@mirtel.test", "Michela Collaboratrice", false, std::nullopt},
}};

}  // namespace

void seed_accounts(DemoContext& context) {
  // Every account has the same password: one salted hash serves them all, as
  // the hash is deliberately slow.
  const auto password_hash = context.passwords.hash(context.options.password);
  for (const auto& account : kAccounts) {
    auth::User user{
        .email = std::string(account.email),
        .display_name = std::string(account.display_name),
        .password_hash = password_hash,
        .is_system_admin = account.is_system_admin,
        .role = account.role ? std::optional<std::string>(*account.role) : std::nullopt};
    // The user is created with an empty id, so create_user makes a new one, and that id is stored
    // under the key.
    context.users.emplace(account.key, auth::create_user(context.db, user, context.now));
  }
}

}  // namespace mirtel::demo
