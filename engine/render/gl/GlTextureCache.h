#pragma once
// GPU copies of CPU images: textures and render textures (re-uploaded when their pixels change),
// generated sprite art (rasterised once, smoothed by supersampling) and a white texel for
// untextured drawing. Entries of destroyed images are dropped at the start of each frame.
#include <cstdint>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/gl/GlApi.h"

namespace engine {

class Object;
class Sprite;
class Texture;

class GlTextureCache {
 public:
  GlTextureCache() = default;
  ~GlTextureCache();
  GlTextureCache(const GlTextureCache&) = delete;
  GlTextureCache& operator=(const GlTextureCache&) = delete;

  void Create(GlApi& gl);
  void Release();
  void Sweep();

  GLuint white();
  // The texture's current pixels on the GPU; the white texel for null.
  GLuint Get(const Texture* texture);
  // The least alpha among the texture's current pixels (0 to 1); 1 for null (the white texel).
  // Worked out once per change of the pixels.
  float MinAlpha(const Texture* texture);
  // Any texture-like object (Texture2D, RenderTexture); the white texel for others.
  GLuint GetObject(const Object* object);
  // A sprite's generated art, rasterised near the size it is shown at (pixels; 0 for the sprite's
  // own size) so edges stay sharp when it is stretched; for a sprite cut from a texture, that
  // texture.
  GLuint GetSprite(const Sprite& sprite, int shownWidth = 0, int shownHeight = 0);

 private:
  struct Entry {
    Ref<Object> owner;
    GLuint id = 0;
    std::uint64_t version = 0;
    int width = 0, height = 0;
    std::uint64_t look = 0;  // what a generated sprite looked like when it was rasterised
    std::uint64_t alphaVersion = ~0ull;  // the pixels' version `minAlpha` was found for
    float minAlpha = 1;
    // The sampling last set on the GPU texture (0: not yet).
    GLint filter = 0, wrap = 0;
  };
  GLuint NewTexture();
  void Upload(Entry& e, const Texture& t);
  // Sends pixels [x0, x1) x [y0, y1) of `t` into its GPU texture, bound and of the same size.
  void UploadRows(const Texture& t, int x0, int y0, int x1, int y1);

  GlApi* gl_ = nullptr;
  GLuint white_ = 0;
  std::unordered_map<std::uint64_t, Entry> textures_;
  // RGBA made from an image of alpha alone while it is uploaded, kept for the next upload.
  std::vector<std::uint8_t> expanded_;
  std::map<std::tuple<std::uint64_t, int, int>, Entry> sprites_;
};

}  // namespace engine
