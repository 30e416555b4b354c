#pragma once
// UTF-8 reading shared by text layout and the text renderer.
#include <cstddef>
#include <string>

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
};

}  // namespace engine
