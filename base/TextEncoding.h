#pragma once
// Turns the bytes of a text file into the game's UTF-8 text, read in a given encoding.
#include <string>
#include <string_view>

class TextEncoding {
 public:
  enum class Kind { UTF8, ASCII, Latin1 };

  // The bytes read as `kind`, as UTF-8; a byte-order mark stays as the text's first character.
  // ASCII shows every byte above 0x7F as "?".
  static std::string Decode(std::string_view bytes, Kind kind);
  // As a file reader does: a leading byte-order mark (UTF-8, UTF-16 little or big endian) decides
  // the encoding and is dropped; without one the bytes are read as `kind`.
  static std::string DecodeHonouringMark(std::string_view bytes, Kind kind);
};
