/*
 * Copies one picture over another on the CPU, optionally greying the result. The three-argument
 * Blit first runs the plain one, so the grey pass works in place on pixels already at the
 * destination's size.
 */
#include "engine/render/Graphics.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"

namespace engine {

void Graphics::Blit(const Texture& source, RenderTexture& dest) {
  const int w = dest.width(), h = dest.height();
  if (source.width() == w && source.height() == h) {
    if (source.channels() == dest.channels()) {
      // Same size and layout, so the bytes are taken over whole, without filtering.
      dest.pixels() = source.pixels();
    } else {
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) dest.SetPixel32(x, y, source.GetPixel32(x, y));
    }
    dest.MarkChanged();
    return;
  }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Sampling at pixel centres: with w = 4, x = 0 reads u = 0.125 and x = 3 reads 0.875.
      float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(w);
      float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(h);
      dest.SetPixel32(x, y, Color32(source.Sample(u, v)));
    }
  dest.MarkChanged();
}

void Graphics::Blit(const Texture& source, RenderTexture& dest, const Material* material) {
  Blit(source, dest);
  // A mask of alpha alone has no colour to grey.
  if (!material || material->shader() != kGreyScaleShader || dest.channels() != 4) return;
  // Towards the picture's luminance by the amount; the same weights as the window renderer's pass.
  const float amount = std::clamp(material->GetFloat("_LuminosityAmount"), 0.0f, 1.0f);
  std::vector<std::uint8_t>& px = dest.pixels();
  for (std::size_t i = 0; i + 3 < px.size(); i += 4) {
    const float r = px[i], g = px[i + 1], b = px[i + 2];
    // The weights sum to 1, so results stay within 0..255. Pure red (255, 0, 0) at amount 1
    // becomes 76 in all three channels; alpha is left alone.
    const float lum = 0.299f * r + 0.587f * g + 0.114f * b;
    px[i] = static_cast<std::uint8_t>(std::lround(r + (lum - r) * amount));
    px[i + 1] = static_cast<std::uint8_t>(std::lround(g + (lum - g) * amount));
    px[i + 2] = static_cast<std::uint8_t>(std::lround(b + (lum - b) * amount));
  }
  dest.MarkChanged();
}

}  // namespace engine
