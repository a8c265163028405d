#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace mirtel::security {

// The server's secret key for keyed hashes (BLAKE2b) of session, device and
// reset tokens and sign-in codes: the database holds only these hashes, so a
// copy of it lets nobody sign in. The key lives in its own owner-only file
// beside the database.
class TokenKeyring {
 public:
  static constexpr std::size_t kKeySize = 32;

  explicit TokenKeyring(const std::array<unsigned char, kKeySize>& key);
  ~TokenKeyring();
  TokenKeyring(const TokenKeyring&) = delete;
  TokenKeyring& operator=(const TokenKeyring&) = delete;

  // Reads the key file, or creates it (mode 0600) with a new random key.
  static std::array<unsigned char, kKeySize> load_or_create_key(const std::filesystem::path& file);

  // Hex text of the keyed hash of a secret; a purpose label keeps hashes of
  // different kinds of secret apart.
  std::string hash(std::string_view purpose, std::string_view secret) const;

 private:
  std::array<unsigned char, kKeySize> key_;
};

// Constant-time comparison of two hash texts.
bool same_hash(std::string_view a, std::string_view b);

}  // namespace mirtel::security
