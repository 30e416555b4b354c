#pragma once
// Draws triangles into a CPU render target: affine interpolation of texture coordinates and
// vertex colours, pixel centres at half-integers, and a fill rule that gives a pixel on an edge
// shared by two triangles to exactly one of them (so blended quads never double a seam).
#include <cstdint>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/render/BlendMode.h"

namespace engine {

class Texture;
class RenderTexture;

struct RasterVertex {
  Vector2 position;  // target pixels, origin bottom left
  Vector2 uv;
  Color color = Color::white;
};

struct RasterState {
  const Texture* texture = nullptr;  // none: white
  Color tint = Color::white;
  BlendMode blend = BlendMode::Alpha;
  std::uint8_t colorMask = ColorWriteAll;
  Vector2 uvScale{1, 1};
  Vector2 uvOffset{0, 0};
};

class SoftwareRasterizer {
 public:
  // True when a pixel of `target` changed (only then is the target marked changed).
  static bool DrawTriangle(RenderTexture& target, const RasterVertex& a, const RasterVertex& b, const RasterVertex& c,
                           const RasterState& state);
  // The blended result of writing `src` over `dst`.
  static Color Blend(const Color& src, const Color& dst, BlendMode mode);
};

}  // namespace engine
