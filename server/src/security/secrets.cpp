/*
 * Readies libsodium and draws random tokens and sign-in codes from its generator.
 */
#include "security/secrets.hpp"

#include <sodium.h>

#include <array>
#include <cstdio>
#include <stdexcept>

namespace mirtel::security {

void initialize_crypto() {
  if (sodium_init() < 0) throw std::runtime_error("libsodium could not be initialised");
}

std::string random_token() {
  std::array<unsigned char, 32> bytes{};
  randombytes_buf(bytes.data(), bytes.size());
  // The encoded-length macro counts the terminating NUL, so this buffer holds exactly one encoded
  // token.
  std::array<char, sodium_base64_ENCODED_LEN(32, sodium_base64_VARIANT_URLSAFE_NO_PADDING)> text{};
  sodium_bin2base64(text.data(), text.size(), bytes.data(), bytes.size(),
                    sodium_base64_VARIANT_URLSAFE_NO_PADDING);
  // The raw bytes are wiped, so only the encoded copy leaves the function.
  sodium_memzero(bytes.data(), bytes.size());
  return text.data();
}

std::string random_code() {
  std::array<char, 8> text{};
  // randombytes_uniform gives 0 to 999999 without modulo bias; %06u pads with zeros, so 4821
  // becomes "004821", and the 8-byte buffer fits six digits and the NUL.
  std::snprintf(text.data(), text.size(), "%06u", randombytes_uniform(1000000));
  return text.data();
}

}  // namespace mirtel::security
