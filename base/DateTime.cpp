/*
 * Converts between calendar fields and a count of local milliseconds since 1970-01-01, and reads
 * and writes the text forms. Both directions go through a day number counted in 400-year eras,
 * with years starting in March so that the leap day comes last. The parsers pass a shared cursor
 * from part to part and check ranges, whereas the conversions take the fields as given.
 */
#include "base/DateTime.h"

#include <fmt/format.h>

#include <charconv>

#include "engine/core/Time.h"

namespace {
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  // Integer division truncates toward zero; this rounds down instead, so -1 ms falls on day -1
  // with 86399999 ms left over rather than on day 0 with a negative time.
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// Reads unsigned digits at `at` into `out`, then expects `separator` (none: the end or anything).
bool ReadPart(std::string_view text, std::size_t& at, int& out, char separator) {
  const char* first = text.data() + at;
  const char* last = text.data() + text.size();
  // from_chars would accept a minus sign, so the part must begin with a digit; an empty part fails
  // here too.
  if (first == last || *first < '0' || *first > '9') return false;
  auto [end, ec] = std::from_chars(first, last, out);
  if (ec != std::errc()) return false;
  at = static_cast<std::size_t>(end - text.data());
  if (separator == '\0') return true;
  if (at >= text.size() || text[at] != separator) return false;
  ++at;
  return true;
}

bool ReadDate(std::string_view text, std::size_t& at, DateTime& d) {
  return ReadPart(text, at, d.year, '-') && ReadPart(text, at, d.month, '-') && ReadPart(text, at, d.day, '\0') &&
         DateTime::IsValidDate(d.year, d.month, d.day);
}
}  // namespace

std::int64_t DateTime::DaysFromCivil(int y, int m, int d) {
  // Howard Hinnant's days_from_civil.
  std::int64_t yy = y - (m <= 2 ? 1 : 0);
  const std::int64_t era = FloorDiv(yy, 400);
  const std::int64_t yoe = yy - era * 400;
  // March becomes 0 and February 11, which is why January and February were counted with the
  // previous year above.
  const std::int64_t mp = (m + 9) % 12;
  const std::int64_t doy = (153 * mp + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 1970-01-01, era is 4, yoe 369, doy 306 and doe 135080, and 4 * 146097 + 135080 - 719468 =
  // 0.
  return era * 146097 + doe - 719468;
}

bool DateTime::IsValidDate(int y, int m, int d) {
  if (m < 1 || m > 12 || d < 1 || y < 1 || y > 9999) return false;
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int max = kDays[m - 1];
  if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0)) max = 29;
  return d <= max;
}

DateTime DateTime::FromLocalMillis(std::int64_t ms) {
  DateTime t;
  const std::int64_t days = FloorDiv(ms, 86400000);
  std::int64_t rest = ms - days * 86400000;
  t.hour = static_cast<int>(rest / 3600000);
  rest %= 3600000;
  t.minute = static_cast<int>(rest / 60000);
  rest %= 60000;
  t.second = static_cast<int>(rest / 1000);
  t.millisecond = static_cast<int>(rest % 1000);
  // civil_from_days
  const std::int64_t z = days + 719468;
  const std::int64_t era = FloorDiv(z, 146097);
  const std::int64_t doe = z - era * 146097;
  // The leap days passed so far in the era are taken out before dividing by 365; otherwise they
  // would add up and push late days into the following year.
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  t.year = static_cast<int>(yoe + era * 400 + (t.month <= 2 ? 1 : 0));
  return t;
}

std::int64_t DateTime::ToLocalMillis() const {
  return DaysFromCivil(year, month, day) * 86400000 + hour * 3600000LL + minute * 60000LL + second * 1000LL +
         millisecond;
}

std::int64_t DateTime::LocalMidnightMillis(int y, int m, int d) { return DaysFromCivil(y, m, d) * 86400000; }

std::int64_t DateTime::NowLocalMillis() {
  return engine::Time::UtcNowMillis() + std::int64_t(engine::Time::UtcOffsetMinutes()) * 60000;
}

DateTime DateTime::Now() { return FromLocalMillis(NowLocalMillis()); }

std::string DateTime::ToString() const {
  return fmt::format("{}-{}-{} {:02}:{:02}:{:02}", year, month, day, hour, minute, second);
}

std::optional<DateTime> DateTime::ParseDate(std::string_view text) {
  DateTime d;
  std::size_t at = 0;
  if (!ReadDate(text, at, d)) return std::nullopt;
  // The day is read without a separator, so what follows it is checked here: "2026-3-5 x" passes,
  // "2026-3-5x" does not.
  if (at != text.size() && text[at] != ' ') return std::nullopt;
  return d;
}

std::optional<DateTime> DateTime::ParseDateTime(std::string_view text) {
  DateTime d;
  std::size_t at = 0;
  if (!ReadDate(text, at, d) || at >= text.size() || text[at] != ' ') return std::nullopt;
  ++at;
  if (!ReadPart(text, at, d.hour, ':') || !ReadPart(text, at, d.minute, ':') || !ReadPart(text, at, d.second, '\0'))
    return std::nullopt;
  if (at < text.size() && text[at] == '.') {
    ++at;
    if (!ReadPart(text, at, d.millisecond, '\0')) return std::nullopt;
  }
  // The cursor must have reached the end, so trailing text is refused, as is a second of 60.
  if (at != text.size() || d.hour > 23 || d.minute > 59 || d.second > 59 || d.millisecond > 999) return std::nullopt;
  return d;
}
