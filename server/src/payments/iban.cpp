/*
 * Checks, builds and masks IBANs. normalize_iban only strips blanks and upper-cases letters,
 * leaving other characters for iban_problem to report. iban_problem then tests, in order, the
 * characters, the country's length from kLengths, and the check digits through mod97. make_iban
 * uses the same mod97 to compute check digits, and mask_iban hides everything but the first and
 * last four characters.
 */
#include "payments/iban.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace mirtel::payments {
namespace {

struct CountryLength {
  std::string_view country;
  std::size_t length;
};

// The length of an IBAN in each country that uses one.
constexpr std::array<CountryLength, 78> kLengths{{
    {"AD", 24}, {"AE", 23}, {"AL", 28}, {"AT", 20}, {"AZ", 28}, {"BA", 20}, {"BE", 16}, {"BG", 22},
    {"BH", 22}, {"BR", 29}, {"BY", 28}, {"CH", 21}, {"CR", 22}, {"CY", 28}, {"CZ", 24}, {"DE", 22},
    {"DK", 18}, {"DO", 28}, {"EE", 20}, {"EG", 29}, {"ES", 24}, {"FI", 18}, {"FO", 18}, {"FR", 27},
    {"GB", 22}, {"GE", 22}, {"GI", 23}, {"GL", 18}, {"GR", 27}, {"GT", 28}, {"HR", 21}, {"HU", 28},
    {"IE", 22}, {"IL", 23}, {"IQ", 23}, {"IS", 26}, {"IT", 27}, {"JO", 30}, {"KW", 30}, {"KZ", 20},
    {"LB", 28}, {"LC", 32}, {"LI", 21}, {"LT", 20}, {"LU", 20}, {"LV", 21}, {"MC", 27}, {"MD", 24},
    {"ME", 22}, {"MK", 19}, {"MR", 27}, {"MT", 31}, {"MU", 30}, {"NL", 18}, {"NO", 15}, {"PK", 24},
    {"PL", 28}, {"PS", 29}, {"PT", 25}, {"QA", 29}, {"RO", 24}, {"RS", 22}, {"SA", 24}, {"SC", 31},
    {"SE", 24}, {"SI", 19}, {"SK", 24}, {"SM", 27}, {"ST", 25}, {"SV", 28}, {"TL", 23}, {"TN", 24},
    {"TR", 26}, {"UA", 29}, {"VA", 22}, {"VG", 24}, {"XK", 20}, {"FK", 18},
}};

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }

// A linear scan, so the order of kLengths does not matter; a country missing from the table gives
// nullopt.
std::optional<std::size_t> length_of(std::string_view country) {
  for (const auto& entry : kLengths) {
    if (entry.country == country) return entry.length;
  }
  return std::nullopt;
}

// The remainder of the IBAN, read as the number of ISO 13616 (the first four
// characters moved to the end, letters as 10 … 35), divided by 97.
int mod97(std::string_view iban) {
  // The remainder is kept below 97 after each character, so the long number is never built. With
  // remainder 5, the digit 3 gives (50 + 3) % 97 = 53, and the letter 'B' (11) gives (500 + 11) %
  // 97 = 26.
  int remainder = 0;
  const auto feed = [&remainder](char c) {
    if (is_digit(c)) {
      remainder = (remainder * 10 + (c - '0')) % 97;
    } else {
      // A letter stands for two digits (A as 10 up to Z as 35), so the remainder shifts by 100
      // instead of 10.
      remainder = (remainder * 100 + (c - 'A' + 10)) % 97;
    }
  };
  for (const char c : iban.substr(4)) feed(c);
  for (const char c : iban.substr(0, 4)) feed(c);
  return remainder;
}

}  // namespace

// Only space, tab, newline and carriage return are dropped, and only ASCII a–z is upper-cased;
// anything else is kept for iban_problem to reject.
std::string normalize_iban(std::string_view typed) {
  std::string iban;
  iban.reserve(typed.size());
  for (const char c : typed) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
    iban.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
  }
  return iban;
}

std::optional<std::string> iban_problem(std::string_view iban) {
  if (iban.empty()) return "Inserisci l’IBAN.";
  if (!std::ranges::all_of(iban, [](char c) { return is_digit(c) || is_upper(c); })) {
    return "L’IBAN può contenere solo lettere e cifre.";
  }
  // An input of one character yields a one-letter country, which gets the country message rather
  // than a length message.
  const auto country = iban.substr(0, std::min<std::size_t>(2, iban.size()));
  const auto length = country.size() == 2 ? length_of(country) : std::nullopt;
  if (!length) return "L’IBAN deve iniziare con la sigla di un paese che usa l’IBAN.";
  if (iban.size() != *length) {
    return "Un IBAN " + std::string(country) + " ha " + std::to_string(*length) +
           " caratteri, questo ne ha " + std::to_string(iban.size()) + ".";
  }
  // This runs only once the length equals a table entry (at least 15), so mod97's substr(4) always
  // has characters to skip.
  if (!is_digit(iban[2]) || !is_digit(iban[3]) || mod97(iban) != 1) {
    return "L’IBAN non è valido: controlla di averlo scritto correttamente.";
  }
  return std::nullopt;
}

std::string make_iban(std::string_view country, std::string_view bban) {
  const auto draft = std::string(country) + "00" + std::string(bban);
  // With "00" as placeholder, 98 minus the remainder makes the finished IBAN leave remainder 1. A
  // remainder of 5 gives "93", and a remainder of 90 gives 8, written "08" through /10 and %10.
  const int check = 98 - mod97(draft);
  return std::string(country) + static_cast<char>('0' + check / 10) +
         static_cast<char>('0' + check % 10) + std::string(bban);
}

std::string mask_iban(std::string_view iban) {
  // An IBAN of eight characters or fewer is hidden entirely, so the first and last four never
  // overlap or cover the whole string.
  if (iban.size() <= 8) return "****";
  return std::string(iban.substr(0, 4)) + " **** " + std::string(iban.substr(iban.size() - 4));
}

}  // namespace mirtel::payments
