/*
 * Turns a character, size and weight into a textured quad, rendering each glyph once and packing
 * it in rows from the low end of a square texture. Glyph picks a face, rounds the size, looks in
 * the cache and on a miss writes coverage into a CPU copy of the texture. Bind later sends the
 * changed rows, so it must come after the Glyph calls of a draw. A full texture is wiped, which
 * makes texture coordinates handed out earlier stale; generation() tells callers so.
 */
#include "engine/render/gl/GlFontAtlas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr int kMaxPixelSize = 160;  // larger text scales this size up
constexpr int kPadding = 1;
}  // namespace

GlFontAtlas::GlFontAtlas()
    : latinPath_("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"),
      boldPath_("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"),
      cjkPath_("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc") {}

GlFontAtlas::~GlFontAtlas() { Release(); }

void GlFontAtlas::Create(GlApi& gl) {
  Release();
  gl_ = &gl;
  pixels_.assign(static_cast<std::size_t>(kSize) * kSize, 0);
  gl.GenTextures(1, &texture_);
  gl.BindTexture(GL_TEXTURE_2D, texture_);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSize, kSize, 0, GL_RED, GL_UNSIGNED_BYTE, pixels_.data());
  Reset();
}

void GlFontAtlas::Release() {
  if (gl_ && texture_) gl_->DeleteTextures(1, &texture_);
  texture_ = 0;
  glyphs_.clear();
  pixels_.clear();
}

bool GlFontAtlas::available() {
  if (!latinTried_) {
    // Set before the attempt, so a missing font is read and logged once and not again for each
    // character.
    latinTried_ = true;
    if (!latin_.Load(latinPath_)) Log::Warning("Texts are not drawn: no Latin font (install fonts-dejavu-core)");
  }
  return latin_.loaded();
}

const FontFace* GlFontAtlas::FaceFor(char32_t cp, bool bold) {
  if (!available()) return nullptr;
  const FontFace* base = &latin_;
  if (bold) {
    if (!boldTried_) {
      boldTried_ = true;
      bold_.Load(boldPath_);
    }
    if (bold_.loaded()) base = &bold_;
  }
  // Characters below U+2E80, where the CJK blocks begin, stay with the base face even if it lacks
  // them, so plain Latin text never opens the CJK file.
  if (cp < 0x2E80 || base->HasGlyph(cp)) return base;
  if (!cjkTried_) {
    cjkTried_ = true;
    // The collection holds one face per region; simplified Chinese is the one the game ships.
    if (!cjk_.Load(cjkPath_, "CJK SC")) Log::Warning("Chinese texts are drawn as boxes: no CJK font (install fonts-noto-cjk)");
  }
  if (cjk_.loaded() && cjk_.HasGlyph(cp)) return &cjk_;
  return base;
}

int GlFontAtlas::Quantize(float px) {
  int p = static_cast<int>(std::lround(px));
  if (p <= 4) return 4;
  if (p <= 48) return p;
  // Steps widen as text grows, to limit how many sizes fill the texture: up to 48 each pixel has
  // its own, then multiples of 4 (50 gives 52), then multiples of 8 (100 gives 104) up to
  // kMaxPixelSize.
  if (p <= 96) return (p + 2) / 4 * 4;
  return std::min(kMaxPixelSize, (p + 4) / 8 * 8);
}

float GlFontAtlas::Ascent(float px) { return available() ? latin_.Ascent(px) : px * 0.8f; }

float GlFontAtlas::Descent(float px) { return available() ? latin_.Descent(px) : px * 0.2f; }

float GlFontAtlas::Advance(char32_t cp, float px, bool bold) {
  const FontFace* f = FaceFor(cp, bold);
  return f ? f->Advance(cp, px) : px * 0.5f;
}

void GlFontAtlas::Reset() {
  glyphs_.clear();
  std::fill(pixels_.begin(), pixels_.end(), 0);
  penX_ = penY_ = 1;
  rowHeight_ = 0;
  dirtyMin_ = 0;
  // Marks all rows as changed, so the next Bind also clears the old glyphs out of the texture.
  dirtyMax_ = pixels_.empty() ? -1 : kSize - 1;
  ++generation_;
}

GlGlyph GlFontAtlas::Glyph(char32_t cp, float pixelSize, bool bold) {
  GlGlyph out;
  const FontFace* face = FaceFor(cp, bold);
  if (!face || pixels_.empty() || pixelSize <= 0) return out;
  const int q = Quantize(pixelSize);
  // Scales the cached glyph back to the size asked for: 50 is rendered at 52 and shrunk by 0.96,
  // 200 is rendered at 160 and enlarged by 1.25.
  const float k = pixelSize / static_cast<float>(q);
  const int faceIndex = face == &latin_ ? 0 : face == &bold_ ? 1 : 2;
  // Face in bits 0-1, rounded size from bit 2, character from bit 16. The size is at most 160, and
  // 160 << 2 = 640 stays well below bit 16, so the parts cannot overlap.
  Key key{(static_cast<std::uint64_t>(cp) << 16) | (static_cast<std::uint64_t>(q) << 2) |
          static_cast<std::uint64_t>(faceIndex)};
  auto it = glyphs_.find(key);
  if (it == glyphs_.end()) {
    FontFace::GlyphBitmap bmp = face->Render(cp, static_cast<float>(q));
    GlGlyph g;
    g.advance = bmp.advance;
    if (bmp.width > 0 && bmp.height > 0) {
      // A glyph that would not fit even an empty texture is given up here; this also guarantees
      // that the retry after Reset below finds room and recurses only once.
      if (bmp.width + 2 * kPadding > kSize || bmp.height + 2 * kPadding > kSize) return out;
      if (penX_ + bmp.width + kPadding > kSize) {
        penX_ = 1;
        penY_ += rowHeight_ + kPadding;
        rowHeight_ = 0;
      }
      if (penY_ + bmp.height + kPadding > kSize) {
        Reset();
        return Glyph(cp, pixelSize, bold);
      }
      // Rows of the bitmap go top first; the texture keeps row 0 at the bottom of the glyph box
      // as well, so the quad's top edge maps to the larger v.
      for (int y = 0; y < bmp.height; ++y) {
        const std::uint8_t* src = &bmp.coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(bmp.width)];
        int row = penY_ + (bmp.height - 1 - y);
        std::copy(src, src + bmp.width, &pixels_[static_cast<std::size_t>(row) * kSize + static_cast<std::size_t>(penX_)]);
      }
      dirtyMin_ = std::min(dirtyMin_, penY_);
      dirtyMax_ = std::max(dirtyMax_, penY_ + bmp.height - 1);
      g.visible = true;
      g.x0 = static_cast<float>(bmp.left);
      g.x1 = static_cast<float>(bmp.left + bmp.width);
      // The bitmap counts y downwards and the quad upwards: top = -12 with height 15 gives y1 = 12
      // and y0 = -3, a glyph reaching 3 pixels below the baseline.
      g.y1 = static_cast<float>(-bmp.top);
      g.y0 = static_cast<float>(-bmp.top - bmp.height);
      const float s = 1.0f / kSize;
      g.u0 = static_cast<float>(penX_) * s;
      g.u1 = static_cast<float>(penX_ + bmp.width) * s;
      g.v0 = static_cast<float>(penY_) * s;
      g.v1 = static_cast<float>(penY_ + bmp.height) * s;
      penX_ += bmp.width + kPadding;
      rowHeight_ = std::max(rowHeight_, bmp.height);
    }
    // Cached at the rounded size; blank glyphs such as the space are stored too, with their
    // advance and visible left false.
    it = glyphs_.emplace(key, g).first;
  }
  out = it->second;
  out.x0 *= k;
  out.x1 *= k;
  out.y0 *= k;
  out.y1 *= k;
  out.advance *= k;
  return out;
}

GLuint GlFontAtlas::Bind() {
  if (!gl_ || !texture_) return 0;
  gl_->BindTexture(GL_TEXTURE_2D, texture_);
  // An empty range is kept as min = kSize, max = -1, so that the first new glyph's min and max
  // replace both ends. Whole rows are sent, which lets the source pointer run on without a row
  // length.
  if (dirtyMax_ >= dirtyMin_) {
    gl_->PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl_->TexSubImage2D(GL_TEXTURE_2D, 0, 0, dirtyMin_, kSize, dirtyMax_ - dirtyMin_ + 1, GL_RED, GL_UNSIGNED_BYTE,
                       &pixels_[static_cast<std::size_t>(dirtyMin_) * kSize]);
    dirtyMin_ = kSize;
    dirtyMax_ = -1;
  }
  return texture_;
}

}  // namespace engine
