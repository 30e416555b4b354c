/*
 * Reads a font file into memory and answers glyph questions through stb_truetype, compiled into
 * this file as static functions. Load picks one face and stores it in impl_; the measuring and
 * drawing methods then scale font units so that the em square is px pixels high. Until a load
 * succeeds they return plain fallback values, so callers need not check first.
 */
#include "engine/render/gl/FontFace.h"

#include <algorithm>
#include <fstream>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>
#pragma GCC diagnostic pop

#include "engine/core/Log.h"

namespace engine {

// The stb font info points into data, so the bytes must stay unchanged and live as long as the
// info.
struct FontFace::Impl {
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  float ascent = 0, descent = 0;  // font units, descent negative
};

FontFace::FontFace() = default;
FontFace::~FontFace() = default;

namespace {
// The English family name of a face (UTF-16BE in the font's name table), ASCII only.
std::string FamilyName(const stbtt_fontinfo& info) {
  int len = 0;
  const char* s = stbtt_GetFontNameString(&info, &len, STBTT_PLATFORM_ID_MICROSOFT, STBTT_MS_EID_UNICODE_BMP,
                                          STBTT_MS_LANG_ENGLISH, 1);
  std::string out;
  // Two bytes make one character, high byte first. Pairs with a non-zero high byte are dropped,
  // and a missing name gives an empty string.
  for (int i = 0; s && i + 1 < len; i += 2)
    if (s[i] == 0) out.push_back(s[i + 1]);
  return out;
}
}  // namespace

bool FontFace::Load(const std::string& path, const std::string& preferredFamily) {
  // The old face goes first, so a failed load leaves the object unloaded rather than with the
  // previous font.
  impl_.reset();
  path_ = path;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Warning("The font file " + path + " is missing");
    return false;
  }
  auto impl = std::make_unique<Impl>();
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  in.seekg(0, std::ios::beg);
  impl->data.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
  if (size <= 0 || !in.read(reinterpret_cast<char*>(impl->data.data()), size)) {
    Log::Warning("The font file " + path + " cannot be read");
    return false;
  }
  const unsigned char* d = impl->data.data();
  // Files too short for a 12-byte font header count as holding no fonts, before the library reads
  // them.
  int count = impl->data.size() >= 12 ? stbtt_GetNumberOfFonts(d) : 0;
  int chosen = -1;
  for (int i = 0; i < count; ++i) {
    int offset = stbtt_GetFontOffsetForIndex(d, i);
    stbtt_fontinfo probe{};
    if (offset < 0 || !stbtt_InitFont(&probe, d, offset)) continue;
    // The first usable face is the fallback; a later one replaces it only when its family name
    // contains the preferred text.
    if (chosen < 0) chosen = offset;
    if (!preferredFamily.empty() && FamilyName(probe).find(preferredFamily) != std::string::npos) {
      chosen = offset;
      break;
    }
  }
  if (chosen < 0 || !stbtt_InitFont(&impl->info, d, chosen)) {
    Log::Warning("The file " + path + " holds no usable font");
    return false;
  }
  int a = 0, de = 0, gap = 0;
  stbtt_GetFontVMetrics(&impl->info, &a, &de, &gap);
  impl->ascent = static_cast<float>(a);
  impl->descent = static_cast<float>(de);
  // Moving the pointer leaves the byte buffer in place, so the info still points at valid data.
  impl_ = std::move(impl);
  return true;
}

bool FontFace::loaded() const { return impl_ != nullptr; }

bool FontFace::HasGlyph(char32_t cp) const {
  // Glyph index 0 stands for a character the font lacks.
  return impl_ && stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(cp)) != 0;
}

float FontFace::Ascent(float px) const {
  if (!impl_) return px;
  return impl_->ascent * stbtt_ScaleForMappingEmToPixels(&impl_->info, px);
}

float FontFace::Descent(float px) const {
  if (!impl_) return 0;
  // The sign is turned so the result is a distance below the baseline: -200 units of a 1000-unit
  // em at 20 px give 4.
  return -impl_->descent * stbtt_ScaleForMappingEmToPixels(&impl_->info, px);
}

float FontFace::Advance(char32_t cp, float px) const {
  if (!impl_) return 0;
  // A character the font lacks yields index 0, so the advance of the font's missing-glyph shape is
  // used.
  int glyph = stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(cp));
  int adv = 0, lsb = 0;
  stbtt_GetGlyphHMetrics(&impl_->info, glyph, &adv, &lsb);
  return static_cast<float>(adv) * stbtt_ScaleForMappingEmToPixels(&impl_->info, px);
}

FontFace::GlyphBitmap FontFace::Render(char32_t cp, float px) const {
  GlyphBitmap g;
  if (!impl_) return g;
  const float scale = stbtt_ScaleForMappingEmToPixels(&impl_->info, px);
  int glyph = stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(cp));
  int adv = 0, lsb = 0;
  stbtt_GetGlyphHMetrics(&impl_->info, glyph, &adv, &lsb);
  g.advance = static_cast<float>(adv) * scale;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  // The box is relative to the pen position with y pointing down, so top is negative for glyphs
  // that rise above the baseline.
  stbtt_GetGlyphBitmapBox(&impl_->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
  g.width = std::max(0, x1 - x0);
  g.height = std::max(0, y1 - y0);
  g.left = x0;
  g.top = y0;
  // A space has no box but still needs its advance, which is already set here; coverage stays
  // empty.
  if (g.width == 0 || g.height == 0) return g;
  g.coverage.assign(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height), 0);
  stbtt_MakeGlyphBitmap(&impl_->info, g.coverage.data(), g.width, g.height, g.width, scale, scale, glyph);
  return g;
}

}  // namespace engine
