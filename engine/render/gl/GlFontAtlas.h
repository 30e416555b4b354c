#pragma once
// Glyphs of the interface fonts packed into one single-channel texture: DejaVu Sans (regular and
// bold) for Latin text and Noto Sans CJK for what DejaVu lacks (Chinese). Glyphs are rendered on
// first use at the pixel size asked for (rounded to a few steps); when the texture is full it
// starts over, and generation() changes so callers rebuild their quads.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/gl/FontFace.h"
#include "engine/render/gl/GlApi.h"

namespace engine {

struct GlGlyph {
  // Quad corners relative to the pen on the baseline, in pixels of the size asked for (y up).
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  float advance = 0;
  bool visible = false;
};

class GlFontAtlas {
 public:
  static constexpr int kSize = 2048;

  GlFontAtlas();
  ~GlFontAtlas();
  GlFontAtlas(const GlFontAtlas&) = delete;
  GlFontAtlas& operator=(const GlFontAtlas&) = delete;

  void Create(GlApi& gl);
  void Release();

  // False when no Latin face could be loaded (texts are not drawn then; logged once).
  bool available();

  // The glyph at a pixel size; a glyph no face has comes out as the Latin face's missing-glyph box.
  GlGlyph Glyph(char32_t codepoint, float pixelSize, bool bold);
  // Unscaled advance at a pixel size (no rendering).
  float Advance(char32_t codepoint, float pixelSize, bool bold);
  // Of the Latin face, at a size.
  float Ascent(float pixelSize);
  float Descent(float pixelSize);
  std::uint32_t generation() const { return generation_; }

  // Sends glyphs added since the last call and binds the texture.
  GLuint Bind();

 private:
  struct Key {
    std::uint64_t v;
    bool operator==(const Key& o) const { return v == o.v; }
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const { return std::hash<std::uint64_t>()(k.v); }
  };
  const FontFace* FaceFor(char32_t codepoint, bool bold);
  static int Quantize(float pixelSize);
  void Reset();

  GlApi* gl_ = nullptr;
  GLuint texture_ = 0;
  std::vector<std::uint8_t> pixels_;
  int dirtyMin_ = kSize, dirtyMax_ = -1;  // rows to send
  int penX_ = 1, penY_ = 1, rowHeight_ = 0;
  std::uint32_t generation_ = 0;
  std::unordered_map<Key, GlGlyph, KeyHash> glyphs_;

  std::string latinPath_, boldPath_, cjkPath_;
  FontFace latin_, bold_, cjk_;
  bool latinTried_ = false, boldTried_ = false, cjkTried_ = false;
};

}  // namespace engine
