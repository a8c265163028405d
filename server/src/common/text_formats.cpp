/*
 * Checks the text formats the API accepts and offers small UTF-8 helpers. The date and time checks
 * read digits at fixed positions through one shared helper. The time-zone check tests the shape of
 * a name before touching the file system. The UTF-8 helpers work on raw bytes without decoding.
 */
#include "common/text_formats.hpp"

#include <array>
#include <fstream>

namespace mirtel {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The number written by the digits text[from, from + count), or -1 when one
// of them is not a digit.
int number_at(std::string_view text, std::size_t from, std::size_t count) {
  // Reads without a bounds check, so each caller checks the text's length first.
  int value = 0;
  for (std::size_t i = from; i < from + count; ++i) {
    if (!is_digit(text[i])) return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// Gregorian rule: 2024 and 2000 are leap years, 1900 is not.
bool is_leap_year(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

constexpr std::size_t kMaxTimezoneLength = 64;

}  // namespace

bool is_time_of_day(std::string_view text) {
  // Only lengths 5 and 8 pass, so the seconds part below is read only when its three characters
  // exist.
  if (text.size() != 5 && text.size() != 8) return false;
  if (text[2] != ':') return false;
  const int hours = number_at(text, 0, 2);
  const int minutes = number_at(text, 3, 2);
  if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59) return false;
  if (text.size() == 5) return true;
  const int seconds = number_at(text, 6, 2);
  return text[5] == ':' && seconds >= 0 && seconds <= 59;
}

bool is_calendar_date(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  const int year = number_at(text, 0, 4);
  const int month = number_at(text, 5, 2);
  const int day = number_at(text, 8, 2);
  // Year 0000 is refused. A non-digit anywhere makes its number -1, which fails these bounds.
  if (year < 1 || month < 1 || month > 12 || day < 1) return false;
  constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const int last = month == 2 && is_leap_year(year) ? 29 : kDays.at(month - 1);
  return day <= last;
}

bool is_month(std::string_view text) {
  // "2025-02" is checked as the date "2025-02-01", which reuses the month range check.
  return text.size() == 7 && is_calendar_date(std::string(text) + "-01");
}

bool is_timezone_name(std::string_view text) {
  if (text.empty() || text.size() > kMaxTimezoneLength) return false;
  // part_start is true at the beginning and after each '/', where a letter must come next.
  bool part_start = true;
  for (const char c : text) {
    if (c == '/') {
      if (part_start) return false;  // empty part
      part_start = true;
      continue;
    }
    if (part_start) {
      if (!is_letter(c)) return false;
      part_start = false;
      continue;
    }
    if (!is_letter(c) && !is_digit(c) && c != '_' && c != '-' && c != '+') return false;
  }
  // A name ending in '/' leaves part_start set and fails. Since '.' is never accepted, no part can
  // be "..".
  return !part_start;
}

bool is_known_timezone(std::string_view text, const std::filesystem::path& zoneinfo) {
  if (!is_timezone_name(text)) return false;
  const auto file = zoneinfo / std::filesystem::path(text);
  std::error_code error;
  // With the error_code overload, a missing folder or a permission error gives false instead of
  // throwing.
  if (!std::filesystem::is_regular_file(file, error)) return false;
  // Compiled zones start with "TZif"; the folder also holds tables and notes.
  std::ifstream in(file, std::ios::binary);
  std::array<char, 4> magic{};
  in.read(magic.data(), magic.size());
  return in.gcount() == 4 && std::string_view(magic.data(), magic.size()) == "TZif";
}

std::string upper_ascii(std::string text) {
  for (auto& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

std::size_t utf8_length(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text) {
    // Counts every byte that is not a continuation byte (10xxxxxx), so "è" is two bytes and one
    // count.
    if ((static_cast<unsigned char>(c) & 0xC0U) != 0x80U) ++count;
  }
  return count;
}

bool has_control_character(std::string_view text, bool multiline) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte == '\t' || byte == '\n' || (multiline && byte == '\r')) continue;
    // Tab and line feed always pass, and carriage return passes only when multiline.
    if (byte < 0x20 || byte == 0x7F) return true;
    // U+0080–U+009F are C2 80 to C2 9F in UTF-8.
    if (byte == 0xC2 && i + 1 < text.size()) {
      const auto next = static_cast<unsigned char>(text[i + 1]);
      if (next >= 0x80 && next <= 0x9F) return true;
    }
  }
  return false;
}

}  // namespace mirtel
