/*
 * Builds sprites and computes the pixels of generated art from a shape and a base colour. The
 * loader registered here passes a requested path to SpriteLibrary::Make, which builds through
 * Create and then SetGenerated. Rasterize walks a pixel grid and asks Coverage for the opacity at
 * each pixel centre; Coverage answers with the geometry helpers or plain distance tests. Pixels
 * are computed afresh on each call, so a buffer taken before SetGenerated keeps the old look.
 */
#include "engine/render/Sprite.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/SpriteLibrary.h"
#include "engine/render/TextureSize.h"

namespace engine {

namespace {
// Sprites load through the library from the first use of the type on.
const bool kLoaderRegistered = [] {
  Resources::RegisterLoader<Sprite>([](const std::string& path) -> std::unique_ptr<Asset> {
    return SpriteLibrary::Make(path);
  });
  return true;
}();

struct P {
  float x, y;
};

// Even-odd test: a ray towards +x flips the result at each edge it crosses. Starting j at the last
// point closes the outline.
bool InPolygon(const P* pts, int n, float x, float y) {
  bool inside = false;
  for (int i = 0, j = n - 1; i < n; j = i++) {
    // One end must be strictly above y and the other not, so a vertex on the ray is not counted
    // twice, and horizontal edges are skipped before the division below.
    if ((pts[i].y > y) != (pts[j].y > y)) {
      float cx = (pts[j].x - pts[i].x) * (y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x;
      if (x < cx) inside = !inside;
    }
  }
  return inside;
}

float SegmentDistance(P a, P b, float x, float y) {
  float dx = b.x - a.x, dy = b.y - a.y;
  float len2 = dx * dx + dy * dy;
  // t is the projection onto the segment, clamped to its ends; a zero-length segment uses t = 0
  // and measures to a.
  float t = len2 > 0 ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / len2, 0.0f, 1.0f) : 0.0f;
  float px = a.x + t * dx - x, py = a.y + t * dy - y;
  return std::sqrt(px * px + py * py);
}

float RoundedBox(float x, float y, float x0, float y0, float x1, float y1, float r) {
  // Clamping to the box shrunk by r gives the nearest corner centre or inner point. With r = 0.25
  // on the unit box, (0.05, 0.05) maps to (0.25, 0.25); 0.08 exceeds 0.0625, so it is outside. The
  // box must be at least 2r wide and high, or the clamp bounds cross.
  float cx = std::clamp(x, x0 + r, x1 - r), cy = std::clamp(y, y0 + r, y1 - r);
  float dx = x - cx, dy = y - cy;
  return (x >= x0 && x <= x1 && y >= y0 && y <= y1 && dx * dx + dy * dy <= r * r) ? 1.0f : 0.0f;
}
}  // namespace

Sprite::Sprite() { (void)kLoaderRegistered; }
Sprite::~Sprite() = default;

std::unique_ptr<Sprite> Sprite::Create(const std::string& path, const Rect& pixelRect, float pixelsPerUnit,
                                       const Vector2& pivot) {
  auto s = std::make_unique<Sprite>();
  s->SetIdentity(path);
  s->rect_ = pixelRect;
  // Goes through the setter so that zero or a negative value becomes 100.
  s->SetPixelsPerUnit(pixelsPerUnit);
  s->pivot_ = pivot;
  return s;
}

Vector2 Sprite::textureSize() const {
  if (auto size = TextureSize::Of(texture_.get())) return *size;
  return rect_.size();
}

void Sprite::SetGenerated(SpriteShape shape, const Color& color) {
  shape_ = shape;
  baseColor_ = color;
}

float Sprite::Coverage(float u, float v) const {
  if (u < 0 || u > 1 || v < 0 || v > 1) return 0.0f;
  float dx = u - 0.5f, dy = v - 0.5f;
  switch (shape_) {
    case SpriteShape::Image:
    case SpriteShape::Solid:
      return 1.0f;
    case SpriteShape::RoundedRect:
      return RoundedBox(u, v, 0.0f, 0.0f, 1.0f, 1.0f, 0.25f);
    case SpriteShape::Circle:
      return dx * dx + dy * dy <= 0.25f ? 1.0f : 0.0f;
    case SpriteShape::Coin: {
      float d2 = dx * dx + dy * dy;
      // A disc with a thin engraved ring.
      if (d2 > 0.25f) return 0.0f;
      // The ring between radii 0.34 and 0.38 is partly transparent, not darker: with an opaque
      // base its alpha is 153.
      return (d2 > 0.34f * 0.34f && d2 < 0.38f * 0.38f) ? 0.6f : 1.0f;
    }
    case SpriteShape::Diamond:
      return std::fabs(dx) + std::fabs(dy) <= 0.5f ? 1.0f : 0.0f;
    case SpriteShape::Star: {
      std::array<P, 10> pts;
      for (int i = 0; i < 10; ++i) {
        // Starts at 90 degrees and steps by 36, so point 0 is the tip at (0.5, 1). Even points lie
        // on the outer radius, odd ones on the inner.
        float a = 3.14159265f * 0.5f + static_cast<float>(i) * 3.14159265f / 5.0f;
        float r = (i % 2 == 0) ? 0.5f : 0.2f;
        pts[static_cast<std::size_t>(i)] = {0.5f + r * std::cos(a), 0.5f + r * std::sin(a)};
      }
      return InPolygon(pts.data(), 10, u, v) ? 1.0f : 0.0f;
    }
    case SpriteShape::Arrow: {
      static const P pts[] = {{0.05f, 0.38f}, {0.55f, 0.38f}, {0.55f, 0.15f}, {0.95f, 0.5f},
                              {0.55f, 0.85f}, {0.55f, 0.62f}, {0.05f, 0.62f}};
      return InPolygon(pts, 7, u, v) ? 1.0f : 0.0f;
    }
    case SpriteShape::Ticket: {
      if (u < 0.05f || u > 0.95f || v < 0.25f || v > 0.75f) return 0.0f;
      // Cuts a bite of radius 0.1 (0.01 squared) out of the middle of the left and right edges.
      float l = (u - 0.05f) * (u - 0.05f) + dy * dy, r = (u - 0.95f) * (u - 0.95f) + dy * dy;
      return (l < 0.01f || r < 0.01f) ? 0.0f : 1.0f;
    }
    case SpriteShape::Lock: {
      if (u >= 0.2f && u <= 0.8f && v >= 0.08f && v <= 0.55f) return 1.0f;
      // Above the body, the shackle is the upper half of a ring centred on the body's top edge.
      float sy = v - 0.55f, d2 = dx * dx + sy * sy;
      return (v >= 0.55f && d2 >= 0.16f * 0.16f && d2 <= 0.26f * 0.26f) ? 1.0f : 0.0f;
    }
    case SpriteShape::Check: {
      // Distance to the nearer stroke, so the strokes have round ends and join without a gap.
      float d = std::min(SegmentDistance({0.18f, 0.52f}, {0.42f, 0.28f}, u, v),
                         SegmentDistance({0.42f, 0.28f}, {0.84f, 0.74f}, u, v));
      return d <= 0.07f ? 1.0f : 0.0f;
    }
    case SpriteShape::Cross: {
      float d = std::min(SegmentDistance({0.2f, 0.2f}, {0.8f, 0.8f}, u, v),
                         SegmentDistance({0.2f, 0.8f}, {0.8f, 0.2f}, u, v));
      return d <= 0.07f ? 1.0f : 0.0f;
    }
  }
  return 0.0f;
}

std::vector<std::uint8_t> Sprite::Rasterize(int width, int height) const {
  width = std::max(1, width);
  height = std::max(1, height);
  std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  Color32 c(baseColor_);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Samples at pixel centres: with a width of 4, column 0 reads u = 0.125.
      float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
      float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
      float a = Coverage(u, v) * baseColor_.a;
      std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
      out[i] = c.r;
      out[i + 1] = c.g;
      out[i + 2] = c.b;
      // Colour is not multiplied by alpha, and clear pixels keep the base colour. The clamp keeps
      // the rounded value within a byte.
      out[i + 3] = static_cast<std::uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255.0f));
    }
  }
  return out;
}

}  // namespace engine
