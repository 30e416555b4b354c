#pragma once
// One face of a system font file (TrueType or OpenType, collections included), read with
// stb_truetype: glyph lookup, metrics and coverage bitmaps at a size in pixels per em (the size a
// text asks for, as the interface measures it: wide glyphs advance about one em).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class FontFace {
 public:
  struct GlyphBitmap {
    int width = 0, height = 0;
    // Offset of the bitmap's top-left corner from the pen on the baseline (pixels, y down).
    int left = 0, top = 0;
    float advance = 0;
    std::vector<std::uint8_t> coverage;  // rows top first
  };

  FontFace();
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  // Loads the face of `path` whose family name contains `preferredFamily` (any face when empty or
  // none matches). False (logged) when the file is missing or not a font.
  bool Load(const std::string& path, const std::string& preferredFamily = "");
  bool loaded() const;
  const std::string& path() const { return path_; }

  bool HasGlyph(char32_t codepoint) const;
  // Ascent and descent (positive, below the baseline) at a size.
  float Ascent(float pixelsPerEm) const;
  float Descent(float pixelsPerEm) const;
  float Advance(char32_t codepoint, float pixelsPerEm) const;
  GlyphBitmap Render(char32_t codepoint, float pixelsPerEm) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::string path_;
};

}  // namespace engine
