/*
 * Loads or creates the server's 32-byte token key, kept as hex text in a file, then derives keyed
 * BLAKE2b hashes of secrets under a purpose label and compares hash texts in constant time.
 * load_or_create_key runs first, and its key is handed to the constructor, which copies it and
 * wipes its copy on destruction.
 */
#include "security/token_keyring.hpp"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "security/secrets.hpp"

namespace mirtel::security {
namespace {

using Key = std::array<unsigned char, TokenKeyring::kKeySize>;

Key read_key(const std::filesystem::path& file) {
  // Only the first whitespace-delimited word is read, so the trailing newline that write_new_key
  // adds is ignored.
  std::ifstream in(file);
  std::string hex;
  in >> hex;
  Key key{};
  std::size_t length = 0;
  // The text must be exactly 64 hex digits that decode to all 32 bytes; anything else, including
  // an empty or unreadable file that leaves hex empty, is reported as damaged.
  if (hex.size() != key.size() * 2 ||
      sodium_hex2bin(key.data(), key.size(), hex.c_str(), hex.size(), nullptr, &length, nullptr) !=
          0 ||
      length != key.size()) {
    throw std::runtime_error("token key file is damaged: " + file.string());
  }
  return key;
}

void write_new_key(const std::filesystem::path& file, const Key& key) {
  std::array<char, TokenKeyring::kKeySize * 2 + 1> hex{};
  sodium_bin2hex(hex.data(), hex.size(), key.data(), key.size());
  // Created owner-only before any byte is written.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
  // Because of O_EXCL, the open fails rather than overwrite a file that already exists.
  if (fd < 0)
    throw std::runtime_error("cannot create token key file " + file.string() + ": " +
                             std::strerror(errno));
  const std::string text = std::string(hex.data()) + "\n";
  const auto written = ::write(fd, text.data(), text.size());
  ::close(fd);
  // A short or failed write throws, and the descriptor has already been closed by then.
  if (written != static_cast<ssize_t>(text.size())) {
    throw std::runtime_error("cannot write token key file " + file.string());
  }
}

}  // namespace

TokenKeyring::TokenKeyring(const Key& key) : key_(key) { initialize_crypto(); }

TokenKeyring::~TokenKeyring() { sodium_memzero(key_.data(), key_.size()); }

Key TokenKeyring::load_or_create_key(const std::filesystem::path& file) {
  initialize_crypto();
  // An existing file is always read and never replaced; only a missing one gets a fresh random
  // key.
  if (std::filesystem::exists(file)) return read_key(file);
  Key key{};
  randombytes_buf(key.data(), key.size());
  write_new_key(file, key);
  return key;
}

std::string TokenKeyring::hash(std::string_view purpose, std::string_view secret) const {
  crypto_generichash_state state;
  std::array<unsigned char, 32> digest{};
  crypto_generichash_init(&state, key_.data(), key_.size(), digest.size());
  crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(purpose.data()),
                            purpose.size());
  // A zero byte between purpose and secret keeps pairs apart: purpose "ab" with secret "c" hashes
  // differently from "a" with "bc", as long as no purpose holds a zero byte.
  const unsigned char separator = 0;
  crypto_generichash_update(&state, &separator, 1);
  crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(secret.data()),
                            secret.size());
  crypto_generichash_final(&state, digest.data(), digest.size());
  // The 32 digest bytes become 64 hex characters plus the NUL.
  std::array<char, 65> hex{};
  sodium_bin2hex(hex.data(), hex.size(), digest.data(), digest.size());
  return hex.data();
}

bool same_hash(std::string_view a, std::string_view b) {
  // Lengths are compared openly; only texts of equal length go through the constant-time byte
  // compare.
  return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace mirtel::security
