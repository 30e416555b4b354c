#pragma once
// Splitting texts at a separator character.
#include <string>
#include <vector>

class TextParts {
 public:
  // Every piece between separators, empty ones included; an empty text is one empty piece.
  static std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
      const std::size_t at = text.find(separator, start);
      parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
      if (at == std::string::npos) return parts;
      start = at + 1;
    }
  }
};
