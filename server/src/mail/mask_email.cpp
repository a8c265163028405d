#include "mail/mailer.hpp"

namespace mirtel::mail {

std::string mask_email(const std::string& email) {
  const auto at = email.rfind('@');
  if (at == std::string::npos || at == 0) return "•••";
  // The first character may be a multi-byte UTF-8 sequence: keep it whole.
  std::size_t first = 1;
  while (first < at && (static_cast<unsigned char>(email[first]) & 0xC0) == 0x80) ++first;
  return email.substr(0, first) + "•••" + email.substr(at);
}

}  // namespace mirtel::mail
