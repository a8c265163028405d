#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mirtel::payments {

// An IBAN as typed, without blanks and in upper case ("it60 x054…" →
// "IT60X054…").
std::string normalize_iban(std::string_view typed);

// What is wrong with a normalised IBAN, in words for the user, or nullopt when
// it is valid: letters and digits only, a country that uses IBANs, that
// country's length, and the mod-97 check digits.
std::optional<std::string> iban_problem(std::string_view iban);

// The IBAN of a country and a national account number (BBAN, letters and
// digits) with its check digits computed: make_iban("IT", "X0542811101000000123456").
std::string make_iban(std::string_view country, std::string_view bban);

// The IBAN as answers show it: country and check digits, then the last four
// characters ("IT60 **** 3456"). Never the whole IBAN.
std::string mask_iban(std::string_view iban);

}  // namespace mirtel::payments
