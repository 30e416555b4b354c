#pragma once
// UTF-8 reading shared by text layout and the text renderer, and the check that outside text
// is UTF-8 at all.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class Utf8 {
 public:
  // Decodes one code point at i, advancing i; bad bytes read as themselves.
  static char32_t NextCodePoint(const std::string& s, std::size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    char32_t cp = extra == 3 ? (c & 0x07) : extra == 2 ? (c & 0x0F) : extra == 1 ? (c & 0x1F) : c;
    std::size_t start = i++;
    for (int k = 0; k < extra && i < s.size(); ++k, ++i) {
      unsigned char cc = static_cast<unsigned char>(s[i]);
      if ((cc & 0xC0) != 0x80) {
        i = start + 1;
        return c;
      }
      cp = (cp << 6) | (cc & 0x3F);
    }
    return cp;
  }

  // Well-formed UTF-8: no stray or missing continuation bytes, no overlong forms, no surrogates,
  // nothing above U+10FFFF.
  static bool IsValid(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
      const auto c = static_cast<unsigned char>(s[i]);
      int extra = 0;
      char32_t cp = 0, min = 0;
      if (c < 0x80) {
        ++i;
        continue;
      } else if (c >= 0xC2 && c <= 0xDF) {
        extra = 1, cp = c & 0x1F, min = 0x80;
      } else if (c >= 0xE0 && c <= 0xEF) {
        extra = 2, cp = c & 0x0F, min = 0x800;
      } else if (c >= 0xF0 && c <= 0xF4) {
        extra = 3, cp = c & 0x07, min = 0x10000;
      } else {
        return false;
      }
      if (s.size() - i <= static_cast<std::size_t>(extra)) return false;
      for (int k = 1; k <= extra; ++k) {
        const auto cc = static_cast<unsigned char>(s[i + k]);
        if ((cc & 0xC0) != 0x80) return false;
        cp = (cp << 6) | (cc & 0x3F);
      }
      if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
      i += extra + 1;
    }
    return true;
  }
};

}  // namespace engine
