/*
 * Makes record ids as random version-4 UUID text from 16 bytes of libsodium randomness.
 */
#include "common/ids.hpp"

#include <sodium.h>

#include <array>
#include <cstdint>
#include <string_view>

namespace mirtel {

std::string new_id() {
  std::array<std::uint8_t, 16> bytes{};
  randombytes_buf(bytes.data(), bytes.size());
  // These two lines set the version nibble to 4 and the top two bits of byte 8 to 10 (the UUID
  // variant).
  bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);
  bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
  constexpr std::string_view kHex = "0123456789abcdef";
  std::string id;
  id.reserve(36);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // A dash goes before bytes 4, 6, 8 and 10, giving the 8-4-4-4-12 grouping in 36 characters.
    if (i == 4 || i == 6 || i == 8 || i == 10) id.push_back('-');
    id.push_back(kHex[bytes[i] >> 4]);
    id.push_back(kHex[bytes[i] & 0x0F]);
  }
  return id;
}

}  // namespace mirtel
