// Reading back the dates and times the game stores as text.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "base/DateTime.h"

namespace {
// Turns a result into text so that one comparison covers every field and also the no-value case.
// Numbers are written without leading zeros, so an input of 07 shows up as 7.
std::string Fields(const std::optional<DateTime>& d) {
  if (!d) return "none";
  return std::to_string(d->year) + "-" + std::to_string(d->month) + "-" + std::to_string(d->day) + " " +
         std::to_string(d->hour) + ":" + std::to_string(d->minute) + ":" + std::to_string(d->second) + "." +
         std::to_string(d->millisecond);
}
}  // namespace

// The day must exist in the calendar: 29 February passes for 2024 but not for 2025. Text after the
// day is accepted when a space sets it apart, while "5x" is rejected.
TEST(DateTimeText, ParseDate) {
  struct Case {
    const char *text, *fields;
  } cases[] = {
      {"2026-3-5", "2026-3-5 0:0:0.0"},
      {"1970-1-1", "1970-1-1 0:0:0.0"},
      {"2024-02-29", "2024-2-29 0:0:0.0"},
      {"2026-3-5 07:04:09", "2026-3-5 0:0:0.0"},  // a time after the date is passed over
      {"2025-2-29", "none"},
      {"2026-13-1", "none"},
      {"2026-3", "none"},
      {"2026-3-5x", "none"},
      {"-2026-3-5", "none"},
      {"", "none"},
  };
  for (const Case& c : cases) EXPECT_EQ(Fields(DateTime::ParseDate(c.text)), c.fields) << c.text;
}

// Here the time is required down to the seconds, and nothing may follow it, unlike in ParseDate.
// Milliseconds are optional: .250 gives 250, but the four digits of .1000 are refused. Hour 24 and
// minute 60 are out of range and are not carried over.
TEST(DateTimeText, ParseDateTime) {
  struct Case {
    const char *text, *fields;
  } cases[] = {
      {"2026-3-5 07:04:09", "2026-3-5 7:4:9.0"},
      {"2026-3-5 07:04:09.250", "2026-3-5 7:4:9.250"},
      {"2026-12-31 23:59:59.999", "2026-12-31 23:59:59.999"},
      {"2026-3-5", "none"},
      {"2026-3-5 24:00:00", "none"},
      {"2026-3-5 07:60:00", "none"},
      {"2026-3-5 07:04:09.1000", "none"},
      {"2026-3-5 07:04", "none"},
      {"2026-2-30 07:04:09", "none"},
      {"2026-3-5 07:04:09 x", "none"},
  };
  for (const Case& c : cases) EXPECT_EQ(Fields(DateTime::ParseDateTime(c.text)), c.fields) << c.text;
}

TEST(DateTimeText, ToStringReadsBack) {
  // Hour, minute and second differ and are below ten, so swapped fields or a format the parser
  // cannot read would show. The milliseconds are left unset and are expected back as 0.
  DateTime d;
  d.year = 2026;
  d.month = 11;
  d.day = 7;
  d.hour = 5;
  d.minute = 6;
  d.second = 7;
  EXPECT_EQ(Fields(DateTime::ParseDateTime(d.ToString())), "2026-11-7 5:6:7.0");
}
