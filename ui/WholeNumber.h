#pragma once
// Whole numbers typed by a player or written in a template's text.
#include <optional>
#include <string>

class WholeNumber {
 public:
  // A decimal int, optionally signed and surrounded by blanks; none for anything else or out of range.
  static std::optional<int> Parse(const std::string& text);
};
