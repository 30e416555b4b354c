/*
 * Decodes file bytes into UTF-8 text. DecodeHonouringMark looks for a leading mark first: a UTF-8
 * mark is cut off, a UTF-16 mark sends the rest through FromUtf16, and without a mark Decode
 * applies the caller's kind. FromUtf16 and the Latin1 case both build their output with
 * AppendUtf8.
 */
#include "base/TextEncoding.h"

#include <cstdint>

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

// Appends one code point in one to four bytes; U+20AC takes the three-byte branch and becomes E2
// 82 AC.
void AppendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// UTF-16 units to UTF-8; a unit without its partner becomes U+FFFD, an odd last byte is dropped.
std::string FromUtf16(std::string_view bytes, bool bigEndian) {
  auto unit = [&](std::size_t i) -> std::uint32_t {
    const auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
    return bigEndian ? (a << 8 | b) : (b << 8 | a);
  };
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const std::uint32_t u = unit(i);
    // The bound makes sure that both bytes of the second unit exist before it is read.
    if (u >= 0xD800 && u < 0xDC00 && i + 3 < bytes.size()) {
      const std::uint32_t low = unit(i + 2);
      if (low >= 0xDC00 && low < 0xE000) {
        // For D83D DE00 this is 0x10000 + 0xF400 + 0x200 = 0x1F600.
        AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
        i += 2;
        continue;
      }
    }
    // Only the lone unit is used up, so the unit after it is still decoded by itself.
    AppendUtf8(out, u >= 0xD800 && u < 0xE000 ? 0xFFFD : u);
  }
  return out;
}

}  // namespace

std::string TextEncoding::Decode(std::string_view bytes, Kind kind) {
  switch (kind) {
    case Kind::UTF8: return std::string(bytes);
    case Kind::ASCII: {
      std::string out(bytes);
      for (char& c : out)
        if (static_cast<unsigned char>(c) > 0x7F) c = '?';
      return out;
    }
    case Kind::Latin1: {
      std::string out;
      out.reserve(bytes.size());
      // A Latin-1 byte is its own code point: E9 becomes C3 A9.
      for (char c : bytes) AppendUtf8(out, static_cast<unsigned char>(c));
      return out;
    }
  }
  return std::string(bytes);
}

std::string TextEncoding::DecodeHonouringMark(std::string_view bytes, Kind kind) {
  // substr shortens itself to short input, so empty bytes simply fall through to Decode.
  if (bytes.substr(0, kUtf8Mark.size()) == kUtf8Mark) return std::string(bytes.substr(kUtf8Mark.size()));
  if (bytes.substr(0, kUtf16LeMark.size()) == kUtf16LeMark) return FromUtf16(bytes.substr(2), false);
  if (bytes.substr(0, kUtf16BeMark.size()) == kUtf16BeMark) return FromUtf16(bytes.substr(2), true);
  return Decode(bytes, kind);
}
