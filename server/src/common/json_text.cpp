/*
 * Writes JSON pieces straight into a string buffer. Each writer has a fast path for the common
 * case and otherwise hands off to nlohmann::json, and the optional variants only add null.
 * append_instant computes the calendar fields with integer arithmetic and falls back to
 * format_instant for years that a four-digit field cannot hold.
 */
#include "common/json_text.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <nlohmann/json.hpp>

#include "common/instant.hpp"

namespace mirtel::json_text {
bool is_plain_text(std::string_view text) {
  return std::ranges::all_of(text, [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    // Any quote, backslash, control byte or byte above 0x7E sends the text down the library path.
    return byte >= 0x20 && byte < 0x7f && c != '"' && c != '\\';
  });
}

// On the library path, the third dump argument (ensure_ascii) follows kEscaped, and the replace
// handler writes U+FFFD for invalid UTF-8 instead of throwing.
void append_text(std::string& out, std::string_view text, NonAscii non_ascii) {
  if (is_plain_text(text)) {
    out += '"';
    out += text;
    out += '"';
    return;
  }
  // Rare in practice: escaping and UTF-8 checks are left to the JSON library.
  out +=
      nlohmann::json(std::string(text))
          .dump(-1, ' ', non_ascii == NonAscii::kEscaped, nlohmann::json::error_handler_t::replace);
}

void append_optional_text(std::string& out, const std::optional<std::string>& text,
                          NonAscii non_ascii) {
  if (text) {
    append_text(out, *text, non_ascii);
  } else {
    out += "null";
  }
}

void append_integer(std::string& out, std::int64_t value) {
  // 24 bytes are more than the 20 characters of the longest int64, "-9223372036854775808", so
  // to_chars always has room.
  std::array<char, 24> digits{};
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
  out.append(digits.data(), end);
}

void append_optional_integer(std::string& out, const std::optional<std::int64_t>& value) {
  if (value) {
    append_integer(out, *value);
  } else {
    out += "null";
  }
}

// Without the C library's formatting, which takes a lock per call.
void append_instant(std::string& out, Millis instant) {
  Millis days = instant / kDay;
  Millis rest = instant % kDay;
  // This floors like format_instant: instant -1 gives day -1 and rest 86,399,999 ms, which is
  // 23:59:59.999 on 1969-12-31.
  if (rest < 0) {
    rest += kDay;
    days -= 1;
  }
  // Civil date from days since 1970-01-01 (H. Hinnant's algorithm).
  days += 719468;
  // The offset added above moves the origin to 0000-03-01, so February closes each computed year.
  const Millis era = (days >= 0 ? days : days - 146096) / 146097;
  const Millis day_of_era = days - era * 146097;
  const Millis year_of_era =
      (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const Millis day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const Millis shifted_month = (5 * day_of_year + 2) / 153;
  const Millis day = day_of_year - (153 * shifted_month + 2) / 5 + 1;
  const Millis month = shifted_month < 10 ? shifted_month + 3 : shifted_month - 9;
  const Millis year = year_of_era + era * 400 + (month <= 2 ? 1 : 0);
  // Years outside 0 to 9999 would not fit four digits, so the library-based formatter writes them
  // instead.
  if (year < 0 || year > 9999) {
    out += '"';
    out += format_instant(instant);
    out += '"';
    return;
  }
  // The layout is a quote, 24 characters and a quote. Instant 0 gives "1970-01-01T00:00:00.000Z"
  // between quotes.
  std::array<char, 26> text{};
  const auto put = [&text](std::size_t at, Millis value, int width) {
    for (int i = width - 1; i >= 0; --i) {
      text.at(at + static_cast<std::size_t>(i)) = static_cast<char>('0' + value % 10);
      value /= 10;
    }
  };
  text[0] = '"';
  put(1, year, 4);
  text[5] = '-';
  put(6, month, 2);
  text[8] = '-';
  put(9, day, 2);
  text[11] = 'T';
  put(12, rest / kHour, 2);
  text[14] = ':';
  put(15, rest % kHour / kMinute, 2);
  text[17] = ':';
  put(18, rest % kMinute / kSecond, 2);
  text[20] = '.';
  put(21, rest % kSecond, 3);
  text[24] = 'Z';
  text[25] = '"';
  out.append(text.data(), text.size());
}

void append_optional_instant(std::string& out, const std::optional<Millis>& instant) {
  if (instant) {
    append_instant(out, *instant);
  } else {
    out += "null";
  }
}

}  // namespace mirtel::json_text
