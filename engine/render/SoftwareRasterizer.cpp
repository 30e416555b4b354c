#include "engine/render/SoftwareRasterizer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderTexture.h"

namespace engine {

namespace {
float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

// Pixels exactly on an edge belong to the triangle for which it is a left edge or a top edge.
bool OwnsEdge(double dx, double dy) { return dy < 0.0 || (dy == 0.0 && dx < 0.0); }
}  // namespace

Color SoftwareRasterizer::Blend(const Color& s, const Color& d, BlendMode mode) {
  switch (mode) {
    case BlendMode::Opaque: return s;
    case BlendMode::Alpha: {
      float ia = 1.0f - s.a;
      return Color(s.r * s.a + d.r * ia, s.g * s.a + d.g * ia, s.b * s.a + d.b * ia, s.a + d.a * ia);
    }
    case BlendMode::Additive:
      return Color(d.r + s.r * s.a, d.g + s.g * s.a, d.b + s.b * s.a, d.a + s.a);
    case BlendMode::Multiply: return Color(s.r * d.r, s.g * d.g, s.b * d.b, s.a * d.a);
    case BlendMode::Erase: {
      float k = 1.0f - s.a;
      return Color(d.r * k, d.g * k, d.b * k, d.a * k);
    }
    case BlendMode::Max:
      return Color(std::max(s.r, d.r), std::max(s.g, d.g), std::max(s.b, d.b), std::max(s.a, d.a));
    case BlendMode::Min:
      return Color(std::min(s.r, d.r), std::min(s.g, d.g), std::min(s.b, d.b), std::min(s.a, d.a));
  }
  return s;
}

void SoftwareRasterizer::DrawTriangle(RenderTexture& target, const RasterVertex& a0, const RasterVertex& b0,
                                      const RasterVertex& c0, const RasterState& state) {
  const RasterVertex* v[3] = {&a0, &b0, &c0};
  double area = (double(v[1]->position.x) - v[0]->position.x) * (double(v[2]->position.y) - v[0]->position.y) -
                (double(v[1]->position.y) - v[0]->position.y) * (double(v[2]->position.x) - v[0]->position.x);
  if (area == 0.0 || !std::isfinite(area)) return;
  if (area < 0.0) {  // counter-clockwise from here on
    std::swap(v[1], v[2]);
    area = -area;
  }
  const int w = target.width(), h = target.height();
  double minX = std::min({v[0]->position.x, v[1]->position.x, v[2]->position.x});
  double maxX = std::max({v[0]->position.x, v[1]->position.x, v[2]->position.x});
  double minY = std::min({v[0]->position.y, v[1]->position.y, v[2]->position.y});
  double maxY = std::max({v[0]->position.y, v[1]->position.y, v[2]->position.y});
  int x0 = std::max(0, static_cast<int>(std::floor(minX - 0.5)));
  int x1 = std::min(w - 1, static_cast<int>(std::ceil(maxX - 0.5)));
  int y0 = std::max(0, static_cast<int>(std::floor(minY - 0.5)));
  int y1 = std::min(h - 1, static_cast<int>(std::ceil(maxY - 0.5)));
  if (x0 > x1 || y0 > y1) return;

  struct Edge {
    double ax, ay, dx, dy;
    bool owns;
    double At(double px, double py) const { return dx * (py - ay) - dy * (px - ax); }
  };
  Edge e[3];
  for (int i = 0; i < 3; ++i) {
    const Vector2& p = v[i]->position;
    const Vector2& q = v[(i + 1) % 3]->position;
    e[i] = {p.x, p.y, double(q.x) - p.x, double(q.y) - p.y, false};
    e[i].owns = OwnsEdge(e[i].dx, e[i].dy);
  }
  const std::uint8_t mask = state.colorMask;
  const bool saturates = state.blend == BlendMode::Max;
  std::vector<std::uint8_t>& px = target.pixels();
  for (int y = y0; y <= y1; ++y) {
    double cy = y + 0.5;
    for (int x = x0; x <= x1; ++x) {
      double cx = x + 0.5;
      double wgt[3];
      bool inside = true;
      for (int i = 0; i < 3; ++i) {
        double f = e[i].At(cx, cy);
        if (f < 0.0 || (f == 0.0 && !e[i].owns)) {
          inside = false;
          break;
        }
        wgt[i] = f;
      }
      if (!inside) continue;
      std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
      // Max blending cannot raise a pixel whose written channels are already full: skip the
      // shading (stamps over swept floor are most of them).
      if (saturates && (!(mask & ColorWriteRed) || p[0] == 255) && (!(mask & ColorWriteGreen) || p[1] == 255) &&
          (!(mask & ColorWriteBlue) || p[2] == 255) && (!(mask & ColorWriteAlpha) || p[3] == 255))
        continue;
      // Edge i faces vertex (i + 2) % 3.
      float l0 = static_cast<float>(wgt[1] / area), l1 = static_cast<float>(wgt[2] / area);
      float l2 = 1.0f - l0 - l1;
      float u = v[0]->uv.x * l0 + v[1]->uv.x * l1 + v[2]->uv.x * l2;
      float vv = v[0]->uv.y * l0 + v[1]->uv.y * l1 + v[2]->uv.y * l2;
      Color vc = v[0]->color * l0 + v[1]->color * l1 + v[2]->color * l2;
      Color src = vc * state.tint;
      if (state.texture)
        src = src * state.texture->Sample(u * state.uvScale.x + state.uvOffset.x, vv * state.uvScale.y + state.uvOffset.y);
      constexpr float kInv255 = 1.0f / 255.0f;
      Color dst(p[0] * kInv255, p[1] * kInv255, p[2] * kInv255, p[3] * kInv255);
      Color out = Blend(src, dst, state.blend);
      Color32 o(Color(Clamp01(out.r), Clamp01(out.g), Clamp01(out.b), Clamp01(out.a)));
      if (mask & ColorWriteRed) p[0] = o.r;
      if (mask & ColorWriteGreen) p[1] = o.g;
      if (mask & ColorWriteBlue) p[2] = o.b;
      if (mask & ColorWriteAlpha) p[3] = o.a;
    }
  }
  target.MarkChanged();
}

}  // namespace engine
