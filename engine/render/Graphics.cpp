#include "engine/render/Graphics.h"

#include <algorithm>
#include <cstring>

#include "engine/render/RenderTexture.h"

namespace engine {

void Graphics::Blit(const Texture& source, RenderTexture& dest) {
  const int w = dest.width(), h = dest.height();
  if (source.width() == w && source.height() == h) {
    dest.pixels() = source.pixels();
    dest.MarkChanged();
    return;
  }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(w);
      float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(h);
      dest.SetPixel32(x, y, Color32(source.Sample(u, v)));
    }
  dest.MarkChanged();
}

void Graphics::CopyTexture(const Texture& source, Texture& dest) {
  const int w = std::min(source.width(), dest.width()), h = std::min(source.height(), dest.height());
  for (int y = 0; y < h; ++y)
    std::memcpy(dest.pixels().data() + static_cast<std::size_t>(y) * dest.width() * 4,
                source.pixels().data() + static_cast<std::size_t>(y) * source.width() * 4,
                static_cast<std::size_t>(w) * 4);
  dest.MarkChanged();
}

}  // namespace engine
