#pragma once
// A local calendar date and time of day, from the engine's wall clock and its time-zone offset.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct DateTime {
  int year = 1970;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;

  // Now, in local time.
  static DateTime Now();
  // Milliseconds of local wall time since 1970-01-01 00:00 (UTC plus the zone offset).
  static std::int64_t NowLocalMillis();
  static DateTime FromLocalMillis(std::int64_t localMillis);
  std::int64_t ToLocalMillis() const;
  // Midnight of the given date, in local milliseconds.
  static std::int64_t LocalMidnightMillis(int year, int month, int day);
  // Days since 1970-01-01 of a proleptic Gregorian date.
  static std::int64_t DaysFromCivil(int year, int month, int day);
  // Whether year-month-day names a real calendar date.
  static bool IsValidDate(int year, int month, int day);

  // "2026-3-5 07:04:09"
  std::string ToString() const;

  // "2026-3-5", alone or followed by a blank and anything else; none when the date does not exist.
  static std::optional<DateTime> ParseDate(std::string_view text);
  // "2026-3-5 07:04:09" as ToString writes it, optionally with ".250" milliseconds; none for other
  // text or a date or time of day that does not exist.
  static std::optional<DateTime> ParseDateTime(std::string_view text);
};
