/*
 * Builds an attachment Content-Disposition value in one pass over the name, filling a sanitised
 * quoted name and a percent-encoded extended name side by side.
 */
#include "http/content_disposition.hpp"

#include <array>

namespace mirtel::http {
namespace {

// Letters, digits and the listed marks go out unchanged in filename*; every other byte is
// percent-encoded.
bool is_attribute_char(unsigned char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  constexpr std::string_view kMarks = "!#$&+-.^_`|~";
  return kMarks.find(static_cast<char>(c)) != std::string_view::npos;
}

}  // namespace

std::string attachment_disposition(std::string_view file_name) {
  constexpr std::array<char, 16> kHex{'0', '1', '2', '3', '4', '5', '6', '7',
                                      '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
  std::string plain;
  std::string encoded;
  for (const char ch : file_name) {
    const auto c = static_cast<unsigned char>(ch);
    const bool printable = c >= 0x20 && c < 0x7F;
    // Each byte maps to one plain character, so a two-byte UTF-8 letter becomes two underscores.
    plain += printable && ch != '"' && ch != '\\' && ch != '/' ? ch : '_';
    if (is_attribute_char(c)) {
      encoded += ch;
    } else {
      encoded += '%';
      // High nibble then low nibble, so byte 0xC3 becomes "%C3".
      encoded += kHex[c >> 4U];
      encoded += kHex[c & 0x0FU];
    }
  }
  return "attachment; filename=\"" + plain + "\"; filename*=UTF-8''" + encoded;
}

}  // namespace mirtel::http
