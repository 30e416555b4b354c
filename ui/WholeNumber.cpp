/*
 * Trims the blanks, drops one leading plus and leaves digits, minus sign and range to
 * std::from_chars.
 */
#include "ui/WholeNumber.h"

#include <charconv>

std::optional<int> WholeNumber::Parse(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return std::nullopt;
  const auto last = text.find_last_not_of(" \t\r\n");
  const char* begin = text.data() + first;
  const char* end = text.data() + last + 1;
  // from_chars takes a minus but no plus; "+5" gives 5, while "+" and "+-5" are refused.
  if (*begin == '+') {
    ++begin;
    if (begin == end || *begin == '-') return std::nullopt;
  }
  int value = 0;
  auto [at, ec] = std::from_chars(begin, end, value);
  // Parsing must reach the end, so "12a" gives none rather than 12.
  if (ec != std::errc() || at != end) return std::nullopt;
  return value;
}
