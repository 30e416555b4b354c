#include "engine/render/SoftwareRasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureAlpha.h"

namespace engine {

namespace {
// Pixels exactly on an edge belong to the triangle for which it is a left edge or a top edge.
bool OwnsEdge(double dx, double dy) { return dy < 0.0 || (dy == 0.0 && dx < 0.0); }

constexpr float kInv255 = 1.0f / 255.0f;

// Four channels at a time: each lane does the same single-precision steps as the scalar form,
// so results are the same to the bit.
typedef float F4 __attribute__((vector_size(16)));
typedef int I4 __attribute__((vector_size(16)));
typedef double D2 __attribute__((vector_size(16)));

inline F4 Lanes(const Color& c) { return F4{c.r, c.g, c.b, c.a}; }
inline F4 Splat(float v) { return F4{v, v, v, v}; }
inline I4 Bytes(const std::uint8_t* p) { return I4{p[0], p[1], p[2], p[3]}; }
inline F4 Floats(I4 i) { return __builtin_convertvector(i, F4); }

template <BlendMode kMode>
inline F4 BlendLanes(F4 s, F4 d) {
  if constexpr (kMode == BlendMode::Opaque) {
    return s;
  } else if constexpr (kMode == BlendMode::Alpha) {
    const F4 sa = Splat(s[3]);
    const F4 ia = 1.0f - sa;
    F4 o = s * sa + d * ia;
    o[3] = s[3] + d[3] * ia[3];
    return o;
  } else if constexpr (kMode == BlendMode::Additive) {
    F4 o = d + s * Splat(s[3]);
    o[3] = d[3] + s[3];
    return o;
  } else if constexpr (kMode == BlendMode::Multiply) {
    return s * d;
  } else if constexpr (kMode == BlendMode::Erase) {
    return d * (1.0f - Splat(s[3]));
  } else if constexpr (kMode == BlendMode::Max) {
    return s < d ? d : s;  // std::max(s, d), lane by lane
  } else {
    return d < s ? d : s;  // std::min(s, d)
  }
}

inline Color ToColor(F4 v) { return Color(v[0], v[1], v[2], v[3]); }

// Color32's rounding of a colour to bytes: NaN and values up to 0 give 0, 1 and up give 255.
inline I4 ToBytes(F4 v) {
  const I4 positive = v > 0.0f;
  F4 x = v >= 1.0f ? Splat(1.0f) : v;
  x = positive ? x : Splat(0.0f);
  return __builtin_convertvector(x * 255.0f + 0.5f, I4);
}

// How the source texture is read: none (white), bilinear with clamped edges read in place (what
// stamps use), or any other setting through Texture::Sample.
enum class Source { White, BilinearClamp, Sampled };

// A triangle set up for filling: counter-clockwise vertices, its edges and its clipped bounds.
struct Setup {
  const RasterVertex* v[3];
  double area;
  struct Edge {
    double ax, ay, dx, dy;
    bool owns;
    double slope;  // dx / dy: where the edge crosses a row, as a first guess
    double At(double px, double py) const { return dx * (py - ay) - dy * (px - ax); }
  } e[3];
  int x0, x1, y0, y1;
};

// Whether pixel x of the row through cy is inside edge `e` (its centre on the edge counts when
// the edge is owned).
inline bool Inside(const Setup::Edge& e, int x, double cy) {
  const double f = e.At(x + 0.5, cy);
  return !(f < 0.0 || (f == 0.0 && !e.owns));
}

// Narrows [lo, hi] to the pixels of the row through cy inside the triangle; false when none are.
// Along a row each edge's value only rises or only falls (every rounding step is monotonic), so
// the pixels inside an edge are one run from a crossing: it is estimated, then settled by the
// same test a pixel-by-pixel scan would make.
bool RowSpan(const Setup& s, double cy, int& lo, int& hi) {
  for (const Setup::Edge& e : s.e) {
    if (e.dy == 0.0) {
      if (!Inside(e, lo, cy)) return false;  // the same answer all along the row
      continue;
    }
    // Only a guess (the walks below settle it): rounding does not matter here.
    double cross = e.ax + e.slope * (cy - e.ay) - 0.5;
    if (!(cross >= lo - 1.0)) cross = lo - 1.0;  // NaN too
    if (cross > hi + 1.0) cross = hi + 1.0;
    int x = static_cast<int>(cross);
    if (e.dy < 0.0) {  // inside from some x on
      x = std::clamp(x, lo, hi + 1);
      while (x > lo && Inside(e, x - 1, cy)) --x;
      while (x <= hi && !Inside(e, x, cy)) ++x;
      lo = x;
    } else {  // inside up to some x
      x = std::clamp(x, lo - 1, hi);
      while (x < hi && Inside(e, x + 1, cy)) ++x;
      while (x >= lo && !Inside(e, x, cy)) --x;
      hi = x;
    }
    if (lo > hi) return false;
  }
  return true;
}

// Texture::Sample's bilinear footprint with clamped edges: the byte offsets of the four texels
// (lower left, lower right, upper left, upper right) and the weights between them.
struct Footprint {
  std::size_t a, b, c, d;
  float tx, ty;
};

inline Footprint BilinearClamped(float u, float v, int tw, int th) {
  const float fx = u * static_cast<float>(tw) - 0.5f;
  const float fy = v * static_cast<float>(th) - 0.5f;
  const float x0f = std::floor(fx), y0f = std::floor(fy);
  auto clamp = [](int i, int size) { return i < 0 ? 0 : (i >= size ? size - 1 : i); };
  const int ix = static_cast<int>(x0f), iy = static_cast<int>(y0f);
  const std::size_t sx0 = clamp(ix, tw), sx1 = clamp(ix + 1, tw);
  const std::size_t row0 = static_cast<std::size_t>(clamp(iy, th)) * tw;
  const std::size_t row1 = static_cast<std::size_t>(clamp(iy + 1, th)) * tw;
  return {(row0 + sx0) * 4, (row0 + sx1) * 4, (row1 + sx0) * 4, (row1 + sx1) * 4, fx - x0f, fy - y0f};
}

// Where a Max stamp into alpha alone cannot raise a pixel, told without shading it: each pixel's
// texel is estimated from the triangle's texture-coordinate plane (in double, good to well within
// a texel), and the highest alpha its bilinear read could touch is looked up in the texture's
// alpha ceiling. With vertex and tint alphas within 0..1 the shaded alpha cannot round above that
// ceiling, and Max leaves a pixel already at or above it as it is.
struct CeilingSkip {
  const std::uint8_t* ceiling = nullptr;  // null: the estimate is not to be trusted here
  int tw = 1, th = 1, stride = 1;
  // Texel coordinates (x - 0.5 and y - 0.5 of Texture::Sample) at pixel centre (px, py): the
  // edge-function sums below times k, plus b.
  double ku = 0, bu = 0, kv = 0, bv = 0;
  double u0 = 0, ux = 0, uy = 0, v0 = 0, vx = 0, vy = 0;  // sums at (0, 0) and their steps

  CeilingSkip(const Setup& s, const RasterState& state, const TextureAlpha& planes) {
    const RasterVertex& a = *s.v[0];
    const RasterVertex& b = *s.v[1];
    const RasterVertex& c = *s.v[2];
    auto unitAlpha = [](float x) { return x >= 0.0f && x <= 1.0f; };
    if (!unitAlpha(a.color.a) || !unitAlpha(b.color.a) || !unitAlpha(c.color.a) || !unitAlpha(state.tint.a)) return;
    tw = planes.width();
    th = planes.height();
    stride = planes.ceilingWidth();
    // Edge i faces vertex (i + 2) % 3: vertex 0 weighs e[1], vertex 1 e[2], vertex 2 e[0].
    const Setup::Edge& e0 = s.e[1];
    const Setup::Edge& e1 = s.e[2];
    const Setup::Edge& e2 = s.e[0];
    // Edge function at (0, 0) and its steps along x and y.
    auto at0 = [](const Setup::Edge& e) { return e.dx * -e.ay + e.dy * e.ax; };
    auto plane = [&](double t0, double t1, double t2, double& at, double& dx, double& dy) {
      at = t0 * at0(e0) + t1 * at0(e1) + t2 * at0(e2);
      dx = -(t0 * e0.dy + t1 * e1.dy + t2 * e2.dy);
      dy = t0 * e0.dx + t1 * e1.dx + t2 * e2.dx;
    };
    plane(a.uv.x, b.uv.x, c.uv.x, u0, ux, uy);
    plane(a.uv.y, b.uv.y, c.uv.y, v0, vx, vy);
    ku = double(state.uvScale.x) * tw / s.area;
    bu = double(state.uvOffset.x) * tw - 0.5;
    kv = double(state.uvScale.y) * th / s.area;
    bv = double(state.uvOffset.y) * th - 0.5;
    // How far the fill's own steps (edge functions in double, weights and coordinates in float)
    // can be from these, in texels; far below a texel for any sane stamp, else no skipping.
    const double extent = std::max(s.x1 - s.x0, s.y1 - s.y0) + 2.0 +
                          std::max({std::fabs(a.position.x), std::fabs(a.position.y), std::fabs(b.position.x),
                                    std::fabs(b.position.y), std::fabs(c.position.x), std::fabs(c.position.y)});
    const double weightError = 1e-14 * extent * extent / s.area + 1e-6;
    auto texels = [weightError](float t0, float t1, float t2, float scale, float offset, int size) {
      const double reach = (std::fabs(t0) + std::fabs(t1) + std::fabs(t2)) * std::fabs(scale) + std::fabs(offset) + 1.0;
      return reach * (weightError * 10.0 + 1e-5) * size;
    };
    const double error = std::max(texels(a.uv.x, b.uv.x, c.uv.x, state.uvScale.x, state.uvOffset.x, tw),
                                  texels(a.uv.y, b.uv.y, c.uv.y, state.uvScale.y, state.uvOffset.y, th));
    const bool finite = std::isfinite(u0 + ux + uy + v0 + vx + vy + ku + bu + kv + bv + error);
    if (finite && weightError < 1e-5 && error < 0.25) ceiling = planes.ceiling();
  }

  // A texel index from an estimated coordinate, clamped as the read clamps. The read uses the
  // true one, within one of it either way, and the one after; the ceiling's block covers them.
  static int Index(double f, int size) {
    if (!(f > 0.0)) return 0;
    return f >= size - 1 ? size - 1 : static_cast<int>(f);
  }
  // The highest alpha byte the stamp can give the pixel at (cx, cy).
  std::uint8_t At(double cx, double cy) const {
    const int ix = Index((u0 + ux * cx + uy * cy) * ku + bu, tw) >> TextureAlpha::kBlockShift;
    const int iy = Index((v0 + vx * cx + vy * cy) * kv + bv, th) >> TextureAlpha::kBlockShift;
    return ceiling[static_cast<std::size_t>(iy) * stride + ix];
  }
};

// kAlphaOnly: a target of one byte a pixel, its alpha; every blend mode's alpha depends only on
// the source's and the target's alphas, so it gets what an RGBA target's alpha would.
template <BlendMode kMode, Source kSource, bool kAlphaOnly>
bool Fill(RenderTexture& target, const Setup& s, const RasterState& state) {
  const int w = target.width();
  std::uint8_t* const px = target.pixels().data();
  const std::uint8_t mask = state.colorMask;
  const bool writeR = !kAlphaOnly && (mask & ColorWriteRed), writeG = !kAlphaOnly && (mask & ColorWriteGreen),
             writeB = !kAlphaOnly && (mask & ColorWriteBlue), writeA = mask & ColorWriteAlpha;
  if (kAlphaOnly && !writeA) return false;
  constexpr int kStride = kAlphaOnly ? 1 : 4;
  const RasterVertex& v0 = *s.v[0];
  const RasterVertex& v1 = *s.v[1];
  const RasterVertex& v2 = *s.v[2];
  const F4 c0 = Lanes(v0.color), c1 = Lanes(v1.color), c2 = Lanes(v2.color), tint = Lanes(state.tint);
  const Texture* tex = state.texture;
  const std::uint8_t* texels = kSource == Source::BilinearClamp ? tex->pixels().data() : nullptr;
  const int tw = tex ? tex->width() : 1, th = tex ? tex->height() : 1;
  bool changed = false;
  // Bytes that must all be full for Max blending to leave a pixel as it is.
  const std::uint8_t fullBytes[4] = {static_cast<std::uint8_t>(writeR ? 255 : 0), static_cast<std::uint8_t>(writeG ? 255 : 0),
                                     static_cast<std::uint8_t>(writeB ? 255 : 0), static_cast<std::uint8_t>(writeA ? 255 : 0)};
  std::uint32_t full;
  std::memcpy(&full, fullBytes, 4);
  // Into alpha alone, the texture's alpha is read from its own plane: a quarter of the bytes.
  const TextureAlpha* planes = nullptr;
  if constexpr (kAlphaOnly && kSource == Source::BilinearClamp) {
    planes = tex->alphaPlanes();
    texels = planes->alpha();
  }
  constexpr bool kCeiling = kMode == BlendMode::Max && kAlphaOnly && kSource == Source::BilinearClamp;
  std::optional<CeilingSkip> ceiling;
  if constexpr (kCeiling) ceiling.emplace(s, state, *planes);
  const bool useCeiling = kCeiling && ceiling->ceiling;
  // The rows are far apart in memory and often no longer cached: ask for all of them at once
  // rather than waiting on each in turn.
  for (int y = s.y0; y <= s.y1; ++y) {
    const std::uint8_t* row = px + static_cast<std::size_t>(y) * w * kStride;
    __builtin_prefetch(row + static_cast<std::size_t>(s.x0) * kStride, 1);
    __builtin_prefetch(row + static_cast<std::size_t>(s.x1) * kStride, 1);
  }
  for (int y = s.y0; y <= s.y1; ++y) {
    const double cy = y + 0.5;
    int lo = s.x0, hi = s.x1;
    if (!RowSpan(s, cy, lo, hi)) continue;
    for (int x = lo; x <= hi; ++x) {
      const double cx = x + 0.5;
      std::uint8_t* p = px + (static_cast<std::size_t>(y) * w + x) * kStride;
      // Max blending cannot raise a pixel whose written channels are already full: skip the
      // shading (stamps over swept floor are most of them).
      if constexpr (kMode == BlendMode::Max && kAlphaOnly) {
        if (p[0] == 255) {
          // Swept floor is long runs of full pixels: pass them eight at a time.
          std::uint64_t next8;
          while (x + 8 <= hi && (std::memcpy(&next8, p + 1, 8), next8 == ~std::uint64_t{0})) {
            x += 8;
            p += 8;
          }
          continue;
        }
        if constexpr (kCeiling)
          if (useCeiling && ceiling->At(x + 0.5, cy) <= p[0]) continue;
      } else if constexpr (kMode == BlendMode::Max) {
        std::uint32_t now;
        std::memcpy(&now, p, 4);
        if ((now & full) == full) continue;
      }
      // Edge i faces vertex (i + 2) % 3.
      const D2 l = D2{s.e[1].At(cx, cy), s.e[2].At(cx, cy)} / s.area;
      const float l0 = static_cast<float>(l[0]), l1 = static_cast<float>(l[1]);
      const float l2 = 1.0f - l0 - l1;
      // One texture coordinate at this pixel, scaled and offset as the material says.
      auto uvAt = [l0, l1, l2](float t0, float t1, float t2, float scale, float offset) {
        return (t0 * l0 + t1 * l1 + t2 * l2) * scale + offset;
      };
      if constexpr (kAlphaOnly && kSource != Source::Sampled) {
        // Only the alpha lane of the steps below.
        float a = (c0[3] * l0 + c1[3] * l1 + c2[3] * l2) * tint[3];
        if constexpr (kSource == Source::BilinearClamp) {
          const Footprint f = BilinearClamped(uvAt(v0.uv.x, v1.uv.x, v2.uv.x, state.uvScale.x, state.uvOffset.x),
                                              uvAt(v0.uv.y, v1.uv.y, v2.uv.y, state.uvScale.y, state.uvOffset.y), tw, th);
          const int ta = texels[f.a / 4], tb = texels[f.b / 4], tc = texels[f.c / 4], td = texels[f.d / 4];
          const float bottom = ta + (tb - ta) * f.tx;
          const float top = tc + (td - tc) * f.tx;
          a = a * ((bottom + (top - bottom) * f.ty) * kInv255);
        }
        const std::uint8_t before = p[0];
        p[0] = static_cast<std::uint8_t>(ToBytes(BlendLanes<kMode>(Splat(a), Splat(before * kInv255)))[3]);
        changed |= before != p[0];
        continue;
      }
      F4 src = (c0 * l0 + c1 * l1 + c2 * l2) * tint;
      if constexpr (kSource != Source::White) {
        const float u = uvAt(v0.uv.x, v1.uv.x, v2.uv.x, state.uvScale.x, state.uvOffset.x);
        const float vv = uvAt(v0.uv.y, v1.uv.y, v2.uv.y, state.uvScale.y, state.uvOffset.y);
        if constexpr (kSource == Source::Sampled) {
          src = src * Lanes(tex->Sample(u, vv));
        } else {
          // Texture::Sample's bilinear read with clamped edges, in place.
          const Footprint f = BilinearClamped(u, vv, tw, th);
          const I4 a = Bytes(texels + f.a), b = Bytes(texels + f.b), c = Bytes(texels + f.c), d = Bytes(texels + f.d);
          const F4 bottom = Floats(a) + Floats(b - a) * f.tx;
          const F4 top = Floats(c) + Floats(d - c) * f.tx;
          src = src * ((bottom + (top - bottom) * f.ty) * kInv255);
        }
      }
      if constexpr (kAlphaOnly) {
        const std::uint8_t before = p[0];
        const I4 q = ToBytes(BlendLanes<kMode>(src, F4{1.0f, 1.0f, 1.0f, before * kInv255}));
        p[0] = static_cast<std::uint8_t>(q[3]);
        changed |= before != p[0];
        continue;
      }
      const I4 before = Bytes(p);
      const I4 q = ToBytes(BlendLanes<kMode>(src, Floats(before) * kInv255));
      if (writeR) p[0] = static_cast<std::uint8_t>(q[0]);
      if (writeG) p[1] = static_cast<std::uint8_t>(q[1]);
      if (writeB) p[2] = static_cast<std::uint8_t>(q[2]);
      if (writeA) p[3] = static_cast<std::uint8_t>(q[3]);
      changed |= (before[0] != p[0]) | (before[1] != p[1]) | (before[2] != p[2]) | (before[3] != p[3]);
    }
  }
  return changed;
}

template <BlendMode kMode, bool kAlphaOnly>
bool FillFrom(RenderTexture& target, const Setup& s, const RasterState& state) {
  const Texture* tex = state.texture;
  if (!tex) return Fill<kMode, Source::White, kAlphaOnly>(target, s, state);
  if (tex->filterMode != FilterMode::Point && tex->wrapMode == TextureWrapMode::Clamp && tex->channels() == 4 &&
      tex->pixels().size() >= static_cast<std::size_t>(tex->width()) * static_cast<std::size_t>(tex->height()) * 4)
    return Fill<kMode, Source::BilinearClamp, kAlphaOnly>(target, s, state);
  return Fill<kMode, Source::Sampled, kAlphaOnly>(target, s, state);
}

template <BlendMode kMode>
bool FillAs(RenderTexture& target, const Setup& s, const RasterState& state) {
  return target.channels() == 1 ? FillFrom<kMode, true>(target, s, state) : FillFrom<kMode, false>(target, s, state);
}
}  // namespace

Color SoftwareRasterizer::Blend(const Color& s, const Color& d, BlendMode mode) {
  const F4 sv = Lanes(s), dv = Lanes(d);
  switch (mode) {
    case BlendMode::Opaque: return s;
    case BlendMode::Alpha: return ToColor(BlendLanes<BlendMode::Alpha>(sv, dv));
    case BlendMode::Additive: return ToColor(BlendLanes<BlendMode::Additive>(sv, dv));
    case BlendMode::Multiply: return ToColor(BlendLanes<BlendMode::Multiply>(sv, dv));
    case BlendMode::Erase: return ToColor(BlendLanes<BlendMode::Erase>(sv, dv));
    case BlendMode::Max: return ToColor(BlendLanes<BlendMode::Max>(sv, dv));
    case BlendMode::Min: return ToColor(BlendLanes<BlendMode::Min>(sv, dv));
  }
  return s;
}

bool SoftwareRasterizer::DrawTriangle(RenderTexture& target, const RasterVertex& a0, const RasterVertex& b0,
                                      const RasterVertex& c0, const RasterState& state) {
  Setup s;
  s.v[0] = &a0;
  s.v[1] = &b0;
  s.v[2] = &c0;
  const RasterVertex* const* v = s.v;
  double area = (double(v[1]->position.x) - v[0]->position.x) * (double(v[2]->position.y) - v[0]->position.y) -
                (double(v[1]->position.y) - v[0]->position.y) * (double(v[2]->position.x) - v[0]->position.x);
  if (area == 0.0 || !std::isfinite(area)) return false;
  if (area < 0.0) {  // counter-clockwise from here on
    std::swap(s.v[1], s.v[2]);
    area = -area;
  }
  s.area = area;
  const int w = target.width(), h = target.height();
  double minX = std::min({v[0]->position.x, v[1]->position.x, v[2]->position.x});
  double maxX = std::max({v[0]->position.x, v[1]->position.x, v[2]->position.x});
  double minY = std::min({v[0]->position.y, v[1]->position.y, v[2]->position.y});
  double maxY = std::max({v[0]->position.y, v[1]->position.y, v[2]->position.y});
  s.x0 = std::max(0, static_cast<int>(std::floor(minX - 0.5)));
  s.x1 = std::min(w - 1, static_cast<int>(std::ceil(maxX - 0.5)));
  s.y0 = std::max(0, static_cast<int>(std::floor(minY - 0.5)));
  s.y1 = std::min(h - 1, static_cast<int>(std::ceil(maxY - 0.5)));
  if (s.x0 > s.x1 || s.y0 > s.y1) return false;
  for (int i = 0; i < 3; ++i) {
    const Vector2& p = v[i]->position;
    const Vector2& q = v[(i + 1) % 3]->position;
    s.e[i] = {p.x, p.y, double(q.x) - p.x, double(q.y) - p.y, false, 0.0};
    s.e[i].owns = OwnsEdge(s.e[i].dx, s.e[i].dy);
    if (s.e[i].dy != 0.0) s.e[i].slope = s.e[i].dx / s.e[i].dy;
  }
  bool changed = false;
  switch (state.blend) {
    case BlendMode::Alpha: changed = FillAs<BlendMode::Alpha>(target, s, state); break;
    case BlendMode::Additive: changed = FillAs<BlendMode::Additive>(target, s, state); break;
    case BlendMode::Multiply: changed = FillAs<BlendMode::Multiply>(target, s, state); break;
    case BlendMode::Erase: changed = FillAs<BlendMode::Erase>(target, s, state); break;
    case BlendMode::Max: changed = FillAs<BlendMode::Max>(target, s, state); break;
    case BlendMode::Min: changed = FillAs<BlendMode::Min>(target, s, state); break;
    default: changed = FillAs<BlendMode::Opaque>(target, s, state); break;
  }
  // A draw that left every pixel as it was needs no new upload of the target.
  if (changed) target.MarkChanged(s.x0, s.y0, s.x1 + 1, s.y1 + 1);
  return changed;
}

}  // namespace engine
