#include "engine/render/gl/GlTextureCache.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"

namespace engine {

namespace {
// Generated art is rasterised at this many samples per texel along each axis.
constexpr int kSupersample = 4;

std::uint64_t LookOf(const Sprite& s) {
  Color32 c(s.baseColor());
  std::uint64_t look = static_cast<std::uint64_t>(s.shape());
  look = look * 1000003u + (std::uint64_t(c.r) << 24 | std::uint64_t(c.g) << 16 | std::uint64_t(c.b) << 8 | c.a);
  look = look * 1000003u + static_cast<std::uint64_t>(s.rect().width) * 4096u + static_cast<std::uint64_t>(s.rect().height);
  return look;
}
}  // namespace

GlTextureCache::~GlTextureCache() { Release(); }

void GlTextureCache::Create(GlApi& gl) {
  Release();
  gl_ = &gl;
}

void GlTextureCache::Release() {
  if (!gl_) return;
  for (auto* map : {&textures_, &sprites_})
    for (auto& [key, e] : *map)
      if (e.id) gl_->DeleteTextures(1, &e.id);
  textures_.clear();
  sprites_.clear();
  if (white_) gl_->DeleteTextures(1, &white_);
  white_ = 0;
}

void GlTextureCache::Sweep() {
  for (auto* map : {&textures_, &sprites_})
    for (auto it = map->begin(); it != map->end();) {
      if (!it->second.owner) {
        if (it->second.id) gl_->DeleteTextures(1, &it->second.id);
        it = map->erase(it);
      } else {
        ++it;
      }
    }
}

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

GLuint GlTextureCache::white() {
  if (!white_) {
    white_ = NewTexture();
    const std::uint8_t px[4] = {255, 255, 255, 255};
    gl_->PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl_->TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
  }
  return white_;
}

void GlTextureCache::Upload(Entry& e, const Texture& t) {
  if (!e.id) e.id = NewTexture();
  gl_->BindTexture(GL_TEXTURE_2D, e.id);
  gl_->PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // CPU images keep row 0 at the bottom, as GL textures do: no flip.
  if (e.width != t.width() || e.height != t.height())
    gl_->TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, t.pixels().data());
  else
    gl_->TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t.width(), t.height(), GL_RGBA, GL_UNSIGNED_BYTE, t.pixels().data());
  e.width = t.width();
  e.height = t.height();
  e.version = t.version();
}

GLuint GlTextureCache::Get(const Texture* t) {
  if (!t || t->pixels().size() < static_cast<std::size_t>(t->width()) * static_cast<std::size_t>(t->height()) * 4)
    return white();
  Entry& e = textures_[t->InstanceId()];
  bool fresh = e.id == 0;
  if (fresh) e.owner = Ref<Object>(t);
  if (fresh || e.version != t->version() || e.width != t->width() || e.height != t->height()) Upload(e, *t);
  gl_->BindTexture(GL_TEXTURE_2D, e.id);
  GLint filter = t->filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
  GLint wrap = t->wrapMode == TextureWrapMode::Repeat   ? GL_REPEAT
               : t->wrapMode == TextureWrapMode::Mirror ? GL_MIRRORED_REPEAT
                                                        : GL_CLAMP_TO_EDGE;
  gl_->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  gl_->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  gl_->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  gl_->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  return e.id;
}

GLuint GlTextureCache::GetObject(const Object* o) { return Get(dynamic_cast<const Texture*>(o)); }

GLuint GlTextureCache::GetSprite(const Sprite& s) {
  if (s.texture()) return GetObject(s.texture());
  Entry& e = sprites_[s.InstanceId()];
  std::uint64_t look = LookOf(s);
  if (e.id && e.look == look) return e.id;
  e.owner = Ref<Object>(&s);
  e.look = look;
  const int w = std::clamp(static_cast<int>(s.rect().width), 8, 256);
  const int h = std::clamp(static_cast<int>(s.rect().height), 8, 256);
  // Coverage is all or nothing per sample; averaging samples gives smooth edges.
  std::vector<std::uint8_t> big = s.Rasterize(w * kSupersample, h * kSupersample);
  std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  const int bw = w * kSupersample;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      unsigned sum[4] = {0, 0, 0, 0};
      unsigned alphaSum = 0;
      for (int sy = 0; sy < kSupersample; ++sy)
        for (int sx = 0; sx < kSupersample; ++sx) {
          const std::uint8_t* p =
              &big[(static_cast<std::size_t>(y * kSupersample + sy) * static_cast<std::size_t>(bw) +
                    static_cast<std::size_t>(x * kSupersample + sx)) * 4];
          for (int c = 0; c < 3; ++c) sum[c] += p[c];
          alphaSum += p[3];
        }
      const unsigned n = kSupersample * kSupersample;
      std::uint8_t* o = &px[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4];
      for (int c = 0; c < 3; ++c) o[c] = static_cast<std::uint8_t>(sum[c] / n);
      o[3] = static_cast<std::uint8_t>(alphaSum / n);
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
