/*
 * Keeps GL textures in step with CPU images and generated sprite art. Images are found by instance
 * id and sent again when their version or size differs; sprite art is found by id and rounded size
 * and redrawn when its look differs. Create must come first, as the other calls use the GL
 * interface it stores. Entries remember their owner, which lets Sweep delete the textures of
 * images that are gone. A returned id is not always bound, so callers have to bind it themselves.
 */
#include "engine/render/gl/GlTextureCache.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/SvgImage.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
// Generated art is rasterised at a power-of-two size between these.
constexpr int kMinArt = 16, kMaxArt = 1024;

// Gives the smallest power of two that covers the size, within the limits: 5 becomes 16, 100
// becomes 128 and 3000 becomes 1024. Sizes close together thus share one rasterised texture.
int Bucket(int pixels) {
  int b = kMinArt;
  while (b < pixels && b < kMaxArt) b *= 2;
  return b;
}

// Folds shape, 8-bit colour and size into one number to compare with the one stored at the last
// rasterising. Size fractions are cut off, so widths 64.2 and 64.9 look the same.
std::uint64_t LookOf(const Sprite& s) {
  Color32 c(s.baseColor());
  std::uint64_t look = static_cast<std::uint64_t>(s.shape());
  look = look * 1000003u + (std::uint64_t(c.r) << 24 | std::uint64_t(c.g) << 16 | std::uint64_t(c.b) << 8 | c.a);
  look = look * 1000003u + static_cast<std::uint64_t>(s.rect().width) * 4096u + static_cast<std::uint64_t>(s.rect().height);
  return look;
}
}  // namespace

// Deletes GL textures, so the interface given to Create has to outlive this cache.
GlTextureCache::~GlTextureCache() { Release(); }

void GlTextureCache::Create(GlApi& gl) {
  // The old textures must go through the old interface, so this comes before the pointer changes.
  Release();
  gl_ = &gl;
}

// Leaves `gl_` set: the cache can fill again afterwards, and a second call finds nothing to
// delete.
void GlTextureCache::Release() {
  if (!gl_) return;
  for (auto& [key, e] : textures_)
    if (e.id) gl_->DeleteTextures(1, &e.id);
  for (auto& [key, e] : sprites_)
    if (e.id) gl_->DeleteTextures(1, &e.id);
  textures_.clear();
  sprites_.clear();
  if (white_) gl_->DeleteTextures(1, &white_);
  white_ = 0;
}

namespace {
template <class Map>
void SweepMap(GlApi& gl, Map& map) {
  for (auto it = map.begin(); it != map.end();) {
    if (!it->second.owner) {
      if (it->second.id) gl.DeleteTextures(1, &it->second.id);
      // Erasing invalidates the current iterator; the returned one already points at the next
      // entry.
      it = map.erase(it);
    } else {
      ++it;
    }
  }
}
}  // namespace

void GlTextureCache::Sweep() {
  SweepMap(*gl_, textures_);
  SweepMap(*gl_, sprites_);
}

// Returns the new texture still bound, which its callers rely on. GL's default minifying filter
// needs mipmaps and none are made here, so a linear filter is set to keep the texture complete.
GLuint GlTextureCache::NewTexture() {
  GLuint id = 0;
  gl_->GenTextures(1, &id);
  gl_->BindTexture(GL_TEXTURE_2D, id);
  gl_->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl_->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl_->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl_->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return id;
}

// Made on first use. Only that first call leaves it bound.
GLuint GlTextureCache::white() {
  if (!white_) {
    white_ = NewTexture();
    const std::uint8_t px[4] = {255, 255, 255, 255};
    gl_->PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl_->TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
  }
  return white_;
}

// The caller has set the unpack alignment to 1 and made sure the block lies inside the image.
void GlTextureCache::UploadRows(const Texture& t, int x0, int y0, int x1, int y1) {
  const int w = x1 - x0, h = y1 - y0;
  const std::size_t width = static_cast<std::size_t>(t.width());
  const std::uint8_t* px = t.pixels().data();
  // The scratch buffer holds just the block: 10 x 4 pixels take 160 bytes.
  if (t.channels() == 1) {
    // Alpha alone goes up as white with that alpha, as the image reads on the CPU.
    expanded_.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    std::uint8_t* out = expanded_.data();
    for (int y = y0; y < y1; ++y) {
      const std::uint8_t* row = px + static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x0);
      for (int x = 0; x < w; ++x, out += 4) {
        out[0] = out[1] = out[2] = 255;
        out[3] = row[x];
      }
    }
    gl_->TexSubImage2D(GL_TEXTURE_2D, 0, x0, y0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, expanded_.data());
    return;
  }
  // Four bytes a pixel: read in place, rows a whole image row apart.
  const bool whole = x0 == 0 && w == t.width();
  // Tells GL how far apart the source rows are when only part of each is sent. Full-width blocks
  // already have that spacing.
  if (!whole) gl_->PixelStorei(GL_UNPACK_ROW_LENGTH, t.width());
  gl_->TexSubImage2D(GL_TEXTURE_2D, 0, x0, y0, w, h, GL_RGBA, GL_UNSIGNED_BYTE,
                     px + (static_cast<std::size_t>(y0) * width + static_cast<std::size_t>(x0)) * 4);
  // This setting belongs to the context, so leaving it on would make later uploads of packed
  // pixels read with the wrong stride.
  if (!whole) gl_->PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

void GlTextureCache::Upload(Entry& e, const Texture& t) {
  // Worked out before the id and the stored size are changed below.
  const bool sameSize = e.id && e.width == t.width() && e.height == t.height();
  // Most changes are small (a stamp into the dust mask): only the block they touched goes up.
  Texture::Region changed;
  // Asks for the changes since the version last uploaded, so it must run before `e.version` moves
  // on. Without an answer the whole image is sent.
  const bool known = t.TakeChangedRegion(e.version, changed);
  if (!e.id) e.id = NewTexture();
  gl_->BindTexture(GL_TEXTURE_2D, e.id);
  gl_->PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // CPU images keep row 0 at the bottom, as GL textures do: no flip.
  if (!sameSize) {
    // Only reserves storage; the pixels follow through UploadRows, so one-channel images are
    // expanded in one place.
    gl_->TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    UploadRows(t, 0, 0, t.width(), t.height());
  } else if (!known) {
    UploadRows(t, 0, 0, t.width(), t.height());
  } else if (!changed.empty()) {
    UploadRows(t, changed.x0, changed.y0, changed.x1, changed.y1);
  }
  e.width = t.width();
  e.height = t.height();
  e.version = t.version();
}

// A pixel buffer shorter than its size demands gets the white texel, so an upload cannot read past
// its end. A 100 x 100 image with 4 channels needs 40000 bytes.
GLuint GlTextureCache::Get(const Texture* t) {
  if (!t || t->pixels().size() < static_cast<std::size_t>(t->width()) * static_cast<std::size_t>(t->height()) * t->channels())
    return white();
  Entry& e = textures_[t->InstanceId()];
  // Judged by the id, not by whether the entry exists, since MinAlpha may have added the entry
  // before any upload.
  bool fresh = e.id == 0;
  if (fresh) e.owner = Ref<Object>(t);
  if (fresh || e.version != t->version() || e.width != t->width() || e.height != t->height()) Upload(e, *t);
  gl_->BindTexture(GL_TEXTURE_2D, e.id);
  GLint filter = t->filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
  GLint wrap = t->wrapMode == TextureWrapMode::Repeat   ? GL_REPEAT
               : t->wrapMode == TextureWrapMode::Mirror ? GL_MIRRORED_REPEAT
                                                        : GL_CLAMP_TO_EDGE;
  // The texture keeps its sampling: set only what differs from the last draw's.
  if (filter != e.filter) {
    gl_->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    gl_->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    e.filter = filter;
  }
  if (wrap != e.wrap) {
    gl_->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    gl_->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    e.wrap = wrap;
  }
  return e.id;
}

// Shares its entries with Get but makes no GL call. The stored version starts at the highest
// value, so the first call does the scan.
float GlTextureCache::MinAlpha(const Texture* t) {
  if (!t || t->pixels().size() < static_cast<std::size_t>(t->width()) * static_cast<std::size_t>(t->height()) * t->channels())
    return 1;
  Entry& e = textures_[t->InstanceId()];
  // Without an owner the next Sweep would drop the entry and its result.
  if (!e.owner) e.owner = Ref<Object>(t);
  if (e.alphaVersion != t->version()) {
    const std::vector<std::uint8_t>& px = t->pixels();
    std::uint8_t least = 255;
    const std::size_t step = static_cast<std::size_t>(t->channels());
    // Alpha is the last byte of a pixel: index 3, 7, 11 for four channels, every byte for one.
    // Zero ends the scan, as nothing can be lower.
    for (std::size_t i = step - 1; i < px.size() && least > 0; i += step) least = std::min(least, px[i]);
    e.minAlpha = static_cast<float>(least) / 255.0f;
    e.alphaVersion = t->version();
  }
  return e.minAlpha;
}

// Null and objects of other types both come out of the cast as null, which Get answers with the
// white texel.
GLuint GlTextureCache::GetObject(const Object* o) { return Get(dynamic_cast<const Texture*>(o)); }

// Each rounded size has its own entry, so a sprite shown large and small at once keeps two
// textures instead of redrawing one.
GLuint GlTextureCache::GetSprite(const Sprite& s, int shownWidth, int shownHeight) {
  if (s.texture()) return GetObject(s.texture());
  // Width and height are rounded separately: 100 x 30 pixels become 128 x 32.
  const int w = Bucket(shownWidth > 0 ? shownWidth : static_cast<int>(s.rect().width));
  const int h = Bucket(shownHeight > 0 ? shownHeight : static_cast<int>(s.rect().height));
  Entry& e = sprites_[{s.InstanceId(), w, h}];
  std::uint64_t look = LookOf(s);
  // A hit returns without binding anything.
  if (e.id && e.look == look) return e.id;
  e.owner = Ref<Object>(&s);
  e.look = look;
  if (!s.vectorSource().empty()) {
    // Icons are drawn by their SVG at the size shown; a file that does not draw falls back to the shape.
    std::vector<std::uint8_t> icon = SvgImage::Rasterize(s.vectorSource(), w, h);
    if (!icon.empty()) {
      if (!e.id) e.id = NewTexture();
      gl_->BindTexture(GL_TEXTURE_2D, e.id);
      gl_->PixelStorei(GL_UNPACK_ALIGNMENT, 1);
      gl_->TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, icon.data());
      e.width = w;
      e.height = h;
      return e.id;
    }
  }
  // Coverage is all or nothing per sample; averaging samples gives smooth edges. Large art needs
  // fewer of them.
  const int ss = std::max(w, h) <= 256 ? 4 : std::max(w, h) <= 512 ? 2 : 1;
  // With 4, 2 or 1 samples a side, the sample image stays within 1024 x 1024 for every size Bucket
  // gives.
  std::vector<std::uint8_t> big = s.Rasterize(w * ss, h * ss);
  std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  const int bw = w * ss;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      unsigned sum[4] = {0, 0, 0, 0};
      for (int sy = 0; sy < ss; ++sy)
        for (int sx = 0; sx < ss; ++sx) {
          const std::uint8_t* p = &big[(static_cast<std::size_t>(y * ss + sy) * static_cast<std::size_t>(bw) +
                                        static_cast<std::size_t>(x * ss + sx)) * 4];
          for (int c = 0; c < 4; ++c) sum[c] += p[c];
        }
      const unsigned n = static_cast<unsigned>(ss * ss);
      std::uint8_t* o = &px[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4];
      // The division rounds down: 8 of 16 samples at 255 give 2040 / 16 = 127.
      for (int c = 0; c < 4; ++c) o[c] = static_cast<std::uint8_t>(sum[c] / n);
    }
  if (!e.id) e.id = NewTexture();
  gl_->BindTexture(GL_TEXTURE_2D, e.id);
  gl_->PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl_->TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  e.width = w;
  e.height = h;
  return e.id;
}

}  // namespace engine
