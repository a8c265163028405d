/*
 * Table-driven checks of the text validators and of the weekday list conversion. Each case pairs
 * an input with its expected verdict and streams the input into the failure message, so a broken
 * case names itself. The known-timezone test builds a small zone tree in a TempDir and passes its
 * root, while the next test uses the default system database.
 */
#include "common/text_formats.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "people/weekdays.hpp"
#include "temp_dir.hpp"

namespace mirtel {
namespace {

// Accepted shape is HH:MM or HH:MM:SS with two digits per field, hours 00 to 23, and minutes and
// seconds up to 59; any surrounding space, sign or extra field fails.
TEST(TextFormats, TimesOfDay) {
  struct Case {
    std::string_view text;
    bool valid;
  };
  const Case cases[] = {
      {"00:00", true},     {"09:30", true},    {"23:59", true},   {"22:00:00", true},
      {"23:59:59", true},  {"24:00", false},   {"25:99", false},  {"12:60", false},
      {"9:30", false},     {"09:3", false},    {"09-30", false},  {"0930", false},
      {"09:30:60", false}, {"09:30:5", false}, {"09:30 ", false}, {" 09:30", false},
      {"", false},         {"ab:cd", false},   {"+1:30", false},  {"09:30:00:00", false},
  };
  for (const auto& c : cases) EXPECT_EQ(is_time_of_day(c.text), c.valid) << c.text;
}

// YYYY-MM only: a four-digit year and a month from 01 to 12, with no day part.
TEST(TextFormats, Months) {
  struct Case {
    std::string_view text;
    bool valid;
  };
  const Case cases[] = {
      {"2026-03", true},  {"2026-12", true}, {"0001-01", true},  {"2026-13", false},
      {"2026-00", false}, {"2026-3", false}, {"26-03", false},   {"2026-03-01", false},
      {"", false},        {"marzo", false},  {"2026/03", false}, {" 2026-03", false},
  };
  for (const auto& c : cases) EXPECT_EQ(is_month(c.text), c.valid) << c.text;
}

// Leap rules are checked both ways: 2024 and 2000 have 29 February while 1900 and 2026 do not, so
// the century rule applies; year 0000 is refused.
TEST(TextFormats, CalendarDates) {
  struct Case {
    std::string_view text;
    bool valid;
  };
  const Case cases[] = {
      {"2026-03-05", true},  {"2024-02-29", true},        {"2000-02-29", true},
      {"2026-12-31", true},  {"2026-02-29", false},       {"1900-02-29", false},
      {"2026-04-31", false}, {"2026-13-01", false},       {"2026-00-10", false},
      {"2026-01-00", false}, {"0000-01-01", false},       {"2026-3-5", false},
      {"05/03/2026", false}, {"2026-03-05T00:00", false}, {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(is_calendar_date(c.text), c.valid) << c.text;
}

// Only shape is judged here, with no file lookup: slash-separated segments with none empty, no
// dot-dot, space or backslash, no leading digit, and a 65-character name refused for its length.
TEST(TextFormats, TimezoneNamesByShape) {
  for (const auto* name : {"Europe/Rome", "UTC", "America/Argentina/Buenos_Aires", "Etc/GMT+1",
                           "America/Port-au-Prince"}) {
    EXPECT_TRUE(is_timezone_name(name)) << name;
  }
  for (const auto* name :
       {"", "/Europe", "Europe/", "Europe//Rome", "../etc/passwd", "Europe/Rome ", "1Europe",
        "Europe/Ro me", "Europe\\Rome", "Europe/Rome/../x"}) {
    EXPECT_FALSE(is_timezone_name(name)) << name;
  }
  EXPECT_FALSE(is_timezone_name(std::string(65, 'A')));
}

// A name counts as known only for a file under the root that starts with TZif: the four-byte
// header passes, while two bytes, an empty file, a comment file, a plain directory, an absent name
// and any name that leaves the root fail, even when the target file exists.
TEST(TextFormats, KnownTimezonesAreCompiledZonesOfTheDatabase) {
  const testing::TempDir root;
  const auto write = [&](const std::filesystem::path& name, std::string_view text) {
    std::filesystem::create_directories((root.path() / name).parent_path());
    std::ofstream(root.path() / name, std::ios::binary) << text;
  };
  write("Europe/Rome", "TZif2 zone data");
  write("UTC", "TZif");
  write("leapseconds", "# a table, not a zone");
  write("Empty", "");
  write("Short", "TZ");
  std::filesystem::create_directories(root.path() / "America/Argentina");
  write("etc/passwd", "TZif outside the names a zone may have");

  struct Case {
    std::string_view name;
    bool known;
  };
  const Case cases[] = {
      {"Europe/Rome", true},
      {"UTC", true},
      {"Mars/Olympus", false},
      {"Europe/Milan", false},
      {"leapseconds", false},
      {"Empty", false},
      {"Short", false},
      {"America/Argentina", false},
      {"Europe/../etc/passwd", false},
      {"/etc/passwd", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(is_known_timezone(c.name, root.path()), c.known) << c.name;
}

TEST(TextFormats, SystemTimezoneDatabaseKnowsRomeNotMars) {
  EXPECT_TRUE(is_known_timezone("Europe/Rome"));
  EXPECT_TRUE(is_known_timezone("America/Argentina/Buenos_Aires"));
  EXPECT_FALSE(is_known_timezone("Mars/Olympus"));
  EXPECT_FALSE(is_known_timezone("Europe"));
}

// Lengths count code points, so the last string is 4 characters made of 2, 3, 4 and 3 UTF-8 bytes;
// upper_ascii changes only a to z and leaves ù as it is.
TEST(TextFormats, CountsCharactersNotBytes) {
  EXPECT_EQ(utf8_length(""), 0U);
  EXPECT_EQ(utf8_length("MI"), 2U);
  EXPECT_EQ(utf8_length("Forlì"), 5U);
  EXPECT_EQ(utf8_length("ü漢🙂’"), 4U);
  EXPECT_EQ(upper_ascii("bar-1 ù"), "BAR-1 ù");
}

// Days run from 1 to 7 and come back sorted without duplicates, so {7, 7, 1} becomes {1, 7}, and
// an empty list still yields a mask; one value outside 1 to 7 makes the whole list fail.
TEST(Weekdays, TurnListsIntoSetsAndBack) {
  struct Case {
    std::vector<std::int64_t> days;
    std::vector<int> stored;
  };
  const Case cases[] = {
      {{}, {}},
      {{1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}},
      {{6, 1, 2, 3, 4, 5}, {1, 2, 3, 4, 5, 6}},
      {{7, 7, 1}, {1, 7}},
      {{1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 5, 6, 7}},
  };
  for (const auto& c : cases) {
    const auto mask = people::weekday_mask(c.days);
    ASSERT_TRUE(mask);
    EXPECT_EQ(people::weekdays_of(*mask), c.stored);
  }
  for (const std::vector<std::int64_t> days : {std::vector<std::int64_t>{0}, {8}, {1, -1}, {100}}) {
    EXPECT_FALSE(people::weekday_mask(days));
  }
}

}  // namespace
}  // namespace mirtel
