/*
 * Hashes and checks passwords as Argon2id text hashes through libsodium, and keeps one hash of a
 * random secret so that verify_nothing can run a full, equally costly check when no account
 * matches.
 */
#include "security/password_hasher.hpp"

#include <sodium.h>

#include <array>
#include <stdexcept>

#include "security/secrets.hpp"

namespace mirtel::security {

PasswordHasher::PasswordHasher() {
  // libsodium is readied before anything else, because the dummy hash on the next line already
  // needs it.
  initialize_crypto();
  dummy_hash_ = hash(random_token());
}

std::string PasswordHasher::hash(std::string_view password) const {
  std::array<char, crypto_pwhash_STRBYTES> text{};
  if (crypto_pwhash_str_alg(text.data(), password.data(), password.size(),
                            crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
                            crypto_pwhash_ALG_ARGON2ID13) != 0) {
    throw std::runtime_error("password hashing ran out of memory");
  }
  // The buffer starts zero-filled and libsodium ends the hash text with a NUL, so the string stops
  // at the hash's end.
  return text.data();
}

bool PasswordHasher::verify(std::string_view stored_hash, std::string_view password) const {
  // Copied into a std::string so the hash ends with a NUL, since crypto_pwhash_str_verify reads it
  // as a C string.
  const std::string hash_text(stored_hash);
  return crypto_pwhash_str_verify(hash_text.c_str(), password.data(), password.size()) == 0;
}

void PasswordHasher::verify_nothing(std::string_view password) const {
  (void)verify(dummy_hash_, password);
}

}  // namespace mirtel::security
