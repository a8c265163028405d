#pragma once

#include <string>
#include <string_view>

namespace mirtel::security {

// Argon2id password hashes in libsodium's self-describing text form.
class PasswordHasher {
 public:
  PasswordHasher();

  std::string hash(std::string_view password) const;
  bool verify(std::string_view stored_hash, std::string_view password) const;
  // Spends the same time as a real check, for sign-ins of unknown accounts,
  // so that timing does not tell which e-mail addresses exist.
  void verify_nothing(std::string_view password) const;

 private:
  std::string dummy_hash_;
};

}  // namespace mirtel::security
