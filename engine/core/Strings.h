#pragma once
// The text jobs the engine and the game share: ASCII case, blanks, replacing and whole numbers.
#include <charconv>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Strings {
 public:
  // ASCII letters lowered; other bytes (UTF-8 included) kept as they are.
  static std::string ToLower(std::string text);
  // Equal but for the case of ASCII letters.
  static bool EqualsIgnoreCase(std::string_view a, std::string_view b);
  // Without leading and trailing spaces, tabs and line ends.
  static std::string_view Trim(std::string_view text);
  // Every `from` replaced by `to`, left to right; replaced text is not searched again. An empty
  // `from` leaves the text as it is.
  static std::string ReplaceAll(std::string text, std::string_view from, std::string_view to);

  // The whole text as a decimal number (a leading '-' allowed); none when anything else is there
  // or the value does not fit.
  template <class N>
  static std::optional<N> ParseWhole(std::string_view text) {
    N value{};
    const char* end = text.data() + text.size();
    auto [at, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || at != end) return std::nullopt;
    return value;
  }
  // The same into `out`, which is left alone on failure.
  template <class N>
  static bool ParseWhole(std::string_view text, N& out) {
    const std::optional<N> value = ParseWhole<N>(text);
    if (value) out = *value;
    return value.has_value();
  }
  // As a person types it: blanks around it and one leading '+' are allowed.
  template <class N>
  static std::optional<N> ParseTypedWhole(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') {
      text.remove_prefix(1);
      if (!text.empty() && (text.front() == '-' || text.front() == '+')) return std::nullopt;
    }
    return ParseWhole<N>(text);
  }
};

}  // namespace engine
