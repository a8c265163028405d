#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace mirtel {

// Checks of the text formats the API accepts.

// "HH:MM" or "HH:MM:SS", 00:00 to 23:59:59.
bool is_time_of_day(std::string_view text);

// "YYYY-MM-DD" naming a real calendar day (leap years included).
bool is_calendar_date(std::string_view text);

// "YYYY-MM" naming a real month (01 to 12).
bool is_month(std::string_view text);

// An IANA time-zone name such as "Europe/Rome", "America/Argentina/Buenos_Aires"
// or "UTC": letters, digits, '_', '-' and '+' in '/'-separated parts, each
// starting with a letter. Only the shape is checked.
bool is_timezone_name(std::string_view text);

// The system's time-zone database (Debian's tzdata).
inline const std::filesystem::path kSystemZoneinfo = "/usr/share/zoneinfo";

// A time-zone name of the right shape whose compiled zone file exists in the
// database: "Europe/Rome" yes, "Mars/Olympus" no. The shape check comes first,
// so no name can reach a file outside the folder.
bool is_known_timezone(std::string_view text,
                       const std::filesystem::path& zoneinfo = kSystemZoneinfo);

// The text with a to z replaced by A to Z.
std::string upper_ascii(std::string text);

// Number of characters (code points) of UTF-8 text.
std::size_t utf8_length(std::string_view text);

// Whether UTF-8 text holds a control character (U+0000–U+001F, U+007F–U+009F)
// other than tab and line feed, and, when not multiline, carriage return too.
bool has_control_character(std::string_view text, bool multiline);

}  // namespace mirtel
