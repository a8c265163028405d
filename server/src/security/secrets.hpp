#pragma once

#include <string>

namespace mirtel::security {

// Makes sure libsodium is ready; safe to call more than once.
void initialize_crypto();

// 256 random bits as unpadded base64url text (43 characters): session,
// device, reset and ticket tokens.
std::string random_token();

// Six random decimal digits, leading zeros kept: sign-in codes.
std::string random_code();

}  // namespace mirtel::security
