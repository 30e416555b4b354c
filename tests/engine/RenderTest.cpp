// Render targets on the CPU: immediate-mode quads with blend modes and masks, read-back, blits,
// the render phase (depth order, clears, OnPostRender with the camera's target active) and
// materials.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/GL.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SoftwareRasterizer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class Render : public nztest::EngineFixture {};

// Draws one quad covering the normalised rectangle (l, b)-(r, t) the way a stamp is drawn.
void DrawStamp(Material* m, float l, float b, float r, float t, Color color = Color::white) {
  GL::PushMatrix();
  GL::LoadOrtho();
  for (int pass = 0; pass < m->passCount(); ++pass) {
    m->SetPass(pass);
    GL::Begin(GL::QUADS);
    GL::Color(color);
    GL::TexCoord2(0, 1);
    GL::Vertex3(l, t, 0);
    GL::TexCoord2(1, 1);
    GL::Vertex3(r, t, 0);
    GL::TexCoord2(1, 0);
    GL::Vertex3(r, b, 0);
    GL::TexCoord2(0, 0);
    GL::Vertex3(l, b, 0);
    GL::End();
  }
  GL::PopMatrix();
}

// Stamps a hole into its camera's target after each render, like a wiping mask.
class Stamper : public Behaviour {
  NZ_COMPONENT(Stamper, Behaviour)
 public:
  Ref<Material> eraser;
  std::vector<std::string>* log = nullptr;
  bool first = true;
  void OnPostRender() override {
    if (log) log->push_back(name() + (RenderTexture::active() ? ":target" : ":screen"));
    if (!eraser) return;
    if (first) {
      GL::Clear(false, true, Color::clear);
      first = false;
    }
    DrawStamp(eraser.get(), 0.25f, 0.25f, 0.75f, 0.5f);
  }
};
NZ_DEFINE_COMPONENT(Stamper) {}

// A small seeded generator: the same numbers on every machine.
struct Lcg {
  std::uint32_t seed;
  std::uint32_t Next() {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  }
  float Range(float lo, float hi) { return lo + (hi - lo) * (static_cast<float>(Next() % 100000) / 100000.0f); }
};

// What a plain pixel-by-pixel fill gives for pixel (x, y) of a counter-clockwise triangle: false
// when the pixel is not inside.
bool PlainShade(const RasterVertex* v[3], double area, const RasterState& st, int x, int y, Color32 dst, Color32& out) {
  const double cx = x + 0.5, cy = y + 0.5;
  double wgt[3];
  for (int i = 0; i < 3; ++i) {
    const Vector2& p = v[i]->position;
    const Vector2& q = v[(i + 1) % 3]->position;
    const double dx = double(q.x) - p.x, dy = double(q.y) - p.y;
    const double f = dx * (cy - p.y) - dy * (cx - p.x);
    const bool owns = dy < 0.0 || (dy == 0.0 && dx < 0.0);
    if (f < 0.0 || (f == 0.0 && !owns)) return false;
    wgt[i] = f;
  }
  const float l0 = static_cast<float>(wgt[1] / area), l1 = static_cast<float>(wgt[2] / area);
  const float l2 = 1.0f - l0 - l1;
  const float u = v[0]->uv.x * l0 + v[1]->uv.x * l1 + v[2]->uv.x * l2;
  const float vv = v[0]->uv.y * l0 + v[1]->uv.y * l1 + v[2]->uv.y * l2;
  Color src = (v[0]->color * l0 + v[1]->color * l1 + v[2]->color * l2) * st.tint;
  if (st.texture) src = src * st.texture->Sample(u * st.uvScale.x + st.uvOffset.x, vv * st.uvScale.y + st.uvOffset.y);
  constexpr float k = 1.0f / 255.0f;
  const Color32 o(SoftwareRasterizer::Blend(src, Color(dst.r * k, dst.g * k, dst.b * k, dst.a * k), st.blend));
  out = Color32(st.colorMask & ColorWriteRed ? o.r : dst.r, st.colorMask & ColorWriteGreen ? o.g : dst.g,
                st.colorMask & ColorWriteBlue ? o.b : dst.b, st.colorMask & ColorWriteAlpha ? o.a : dst.a);
  return true;
}

// The triangle's vertices counter-clockwise, and its area (twice that, as the fill has it).
double CounterClockwise(const RasterVertex* v[3]) {
  double area = (double(v[1]->position.x) - v[0]->position.x) * (double(v[2]->position.y) - v[0]->position.y) -
                (double(v[1]->position.y) - v[0]->position.y) * (double(v[2]->position.x) - v[0]->position.x);
  if (area < 0.0) {
    std::swap(v[1], v[2]);
    area = -area;
  }
  return area;
}

}  // namespace

TEST_F(Render, QuadsLandOnExactPixelsAndReadBackIntoAnImage) {
  RenderTexture rt(8, 4);
  rt.Clear(Color(0, 0, 1, 1));
  RenderTexture::SetActive(&rt);
  Material* m = Material::Create("Flat");
  m->blendMode = BlendMode::Opaque;
  DrawStamp(m, 0.25f, 0.5f, 0.75f, 1.0f, Color::red);  // x 2..5, y 2..3 (the top half)
  Texture2D img(8, 4);
  img.ReadPixels(Rect(0, 0, 8, 4), 0, 0);
  RenderTexture::SetActive(nullptr);
  int red = 0;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) {
      bool inside = x >= 2 && x < 6 && y >= 2;
      Color32 expected = inside ? Color32(255, 0, 0, 255) : Color32(0, 0, 255, 255);
      EXPECT_EQ(img.GetPixel32(x, y), expected) << x << "," << y;
      red += inside;
    }
  EXPECT_EQ(red, 8);
  // A part of the target copied to an offset.
  Texture2D part(2, 2);
  RenderTexture::SetActive(&rt);
  part.ReadPixels(Rect(5, 2, 2, 2), 0, 0);
  RenderTexture::SetActive(nullptr);
  EXPECT_EQ(part.GetPixel32(0, 0), Color32(255, 0, 0, 255));
  EXPECT_EQ(part.GetPixel32(1, 0), Color32(0, 0, 255, 255));
}

TEST_F(Render, BlendModesAndChannelMasks) {
  struct Case {
    const char* name;
    BlendMode blend;
    std::uint8_t mask;
    Color src, dst;
    Color32 expected;
  };
  const std::vector<Case> cases = {
      {"opaque", BlendMode::Opaque, ColorWriteAll, {1, 0, 0, 0.5f}, {0, 0, 1, 1}, {255, 0, 0, 128}},
      {"alpha", BlendMode::Alpha, ColorWriteAll, {1, 0, 0, 0.5f}, {0, 0, 1, 1}, {128, 0, 128, 255}},
      {"additive", BlendMode::Additive, ColorWriteAll, {0.5f, 0.5f, 0, 1}, {0.75f, 0, 0, 0.5f}, {255, 128, 0, 255}},
      {"multiply", BlendMode::Multiply, ColorWriteAll, {0.5f, 1, 0, 1}, {1, 0.5f, 1, 1}, {128, 128, 0, 255}},
      {"erase", BlendMode::Erase, ColorWriteAll, {1, 1, 1, 1}, {1, 1, 1, 1}, {0, 0, 0, 0}},
      {"erase half", BlendMode::Erase, ColorWriteAll, {1, 1, 1, 0.5f}, {1, 1, 1, 1}, {128, 128, 128, 128}},
      {"max", BlendMode::Max, ColorWriteAll, {0.2f, 0.8f, 0, 0}, {0.6f, 0.4f, 0, 1}, {153, 204, 0, 255}},
      {"alpha only", BlendMode::Opaque, ColorWriteAlpha, {1, 1, 1, 0}, {0, 1, 0, 1}, {0, 255, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RenderTexture rt(2, 2);
    rt.Clear(c.dst);
    RenderTexture::SetActive(&rt);
    Material* m = Material::Create("Test");
    m->blendMode = c.blend;
    m->colorMask = c.mask;
    DrawStamp(m, 0, 0, 1, 1, c.src);
    RenderTexture::SetActive(nullptr);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(rt.GetPixel32(i % 2, i / 2), c.expected);
  }
}

// A fan of triangles round one point tiles its polygon: every pixel centre inside is drawn by
// exactly one of them (the fill rule), and the pixels drawn are the ones whose centres each
// triangle holds (checked point by point, with exact rational arithmetic on the same vertices).
TEST_F(Render, TriangleFansCoverEachPixelCentreInsideExactlyOnce) {
  constexpr int kSize = 24;
  std::uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int>(seed >> 8);
  };
  // Vertices on a quarter-pixel grid put many edges straight through pixel centres.
  auto coord = [&next] { return static_cast<float>(next() % (kSize * 4 + 9) - 4) / 4.0f; };
  for (int fan = 0; fan < 40; ++fan) {
    SCOPED_TRACE("fan " + std::to_string(fan));
    const Vector2 centre(coord(), coord());
    std::vector<Vector2> ring;
    const int n = 3 + next() % 5;
    const float turn = static_cast<float>(next() % 100) / 100.0f;
    for (int i = 0; i < n; ++i) {
      const float a = 6.2831853f * (static_cast<float>(i) + turn) / static_cast<float>(n);
      const float r = 2.0f + static_cast<float>(next() % 48) / 4.0f;
      ring.emplace_back(std::round((centre.x + r * std::cos(a)) * 4.0f) / 4.0f,
                        std::round((centre.y + r * std::sin(a)) * 4.0f) / 4.0f);
    }
    RenderTexture rt(kSize, kSize);
    rt.Clear(Color::clear);
    RasterState add;
    add.blend = BlendMode::Additive;
    add.tint = Color(1.0f / 255.0f, 0, 0, 1);
    std::vector<int> expected(kSize * kSize, 0);
    for (int i = 0; i < n; ++i) {
      const Vector2 a = centre, b = ring[static_cast<std::size_t>(i)], c = ring[static_cast<std::size_t>((i + 1) % n)];
      SoftwareRasterizer::DrawTriangle(rt, {a, {}, Color::white}, {b, {}, Color::white}, {c, {}, Color::white}, add);
      // In quarter pixels, everything is an exact integer.
      auto q = [](float v) { return static_cast<long long>(std::lround(v * 4.0f)); };
      long long area = (q(b.x) - q(a.x)) * (q(c.y) - q(a.y)) - (q(b.y) - q(a.y)) * (q(c.x) - q(a.x));
      if (area == 0) continue;
      const Vector2* v[3] = {&a, &b, &c};
      if (area < 0) std::swap(v[1], v[2]);
      for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
          bool inside = true;
          for (int k = 0; k < 3 && inside; ++k) {
            const Vector2& p = *v[k];
            const Vector2& r = *v[(k + 1) % 3];
            const long long dx = q(r.x) - q(p.x), dy = q(r.y) - q(p.y);
            const long long f = dx * (4 * y + 2 - q(p.y)) - dy * (4 * x + 2 - q(p.x));
            const bool owns = dy < 0 || (dy == 0 && dx < 0);
            inside = f > 0 || (f == 0 && owns);
          }
          expected[static_cast<std::size_t>(y * kSize + x)] += inside;
        }
    }
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        const int want = expected[static_cast<std::size_t>(y * kSize + x)];
        ASSERT_LE(want, 1) << x << "," << y;
        ASSERT_EQ(rt.GetPixel32(x, y).r, want) << x << "," << y;
      }
  }
}

TEST_F(Render, TexturedAlphaQuadsHaveNoDoubledSeamAndFollowTextureCoordinates) {
  // A 2 x 1 brush: left texel opaque white, right texel transparent.
  Texture2D brush(2, 1);
  brush.filterMode = FilterMode::Point;
  brush.SetPixel(0, 0, Color(1, 1, 1, 1));
  brush.SetPixel(1, 0, Color(1, 1, 1, 0));
  Material* m = Material::Create("Brush");
  m->SetMainTexture(&brush);
  m->SetColor(Color(1, 1, 1, 0.5f));  // half strength everywhere
  RenderTexture rt(4, 4);
  rt.Clear(Color::black);
  RenderTexture::SetActive(&rt);
  DrawStamp(m, 0, 0, 1, 1);
  RenderTexture::SetActive(nullptr);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      // Left half gets white at 0.5 once (a doubled diagonal would give 0.75).
      std::uint8_t v = x < 2 ? 128 : 0;
      EXPECT_EQ(rt.GetPixel32(x, y).r, v) << x << "," << y;
    }
  }
}

// Every pixel a triangle draws is, to the bit, its interpolated colour times the tint times the
// texture's own Sample at the interpolated coordinates, blended by SoftwareRasterizer::Blend and
// rounded as Color32 rounds: whatever shortcuts the fill takes for a blend mode or a texture
// setting. Random triangles (on and off the target, coordinates past the texture's edges) over
// random pixels, for each blend mode, filter, wrap and channel mask, into RGBA and alpha targets.
TEST_F(Render, TrianglesShadeEachPixelAsSampleThenBlend) {
  Lcg random{777u};
  auto next = [&random] { return random.Next(); };
  auto range = [&random](float lo, float hi) { return random.Range(lo, hi); };
  Texture2D brush(9, 7);
  for (int y = 0; y < brush.height(); ++y)
    for (int x = 0; x < brush.width(); ++x)
      brush.SetPixel32(x, y, Color32(static_cast<std::uint8_t>(next()), static_cast<std::uint8_t>(next()),
                                     static_cast<std::uint8_t>(next() % 3 ? 255 : next()), static_cast<std::uint8_t>(next())));
  const BlendMode blends[] = {BlendMode::Opaque, BlendMode::Alpha, BlendMode::Additive, BlendMode::Multiply,
                              BlendMode::Erase,  BlendMode::Max,   BlendMode::Min};
  const FilterMode filters[] = {FilterMode::Point, FilterMode::Bilinear};
  const TextureWrapMode wraps[] = {TextureWrapMode::Clamp, TextureWrapMode::Repeat, TextureWrapMode::Mirror};
  const std::uint8_t masks[] = {ColorWriteAll, ColorWriteAlpha, ColorWriteRed | ColorWriteBlue};
  constexpr int kW = 29, kH = 23;
  int drawn = 0;
  for (BlendMode blend : blends)
    for (int source = 0; source < 1 + 2 * 3; ++source)
      for (std::uint8_t mask : masks) {
        const bool textured = source > 0;
        brush.filterMode = textured ? filters[(source - 1) / 3] : FilterMode::Bilinear;
        brush.wrapMode = textured ? wraps[(source - 1) % 3] : TextureWrapMode::Clamp;
        SCOPED_TRACE("blend " + std::to_string(static_cast<int>(blend)) + " source " + std::to_string(source) +
                     " mask " + std::to_string(mask));
        for (int round = 0; round < 6; ++round) {
          RenderTexture rt(kW, kH);
          for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
              // Some pixels already full, as a swept mask has them.
              const bool full = next() % 4 == 0;
              rt.SetPixel32(x, y, full ? Color32(255, 255, 255, 255)
                                       : Color32(static_cast<std::uint8_t>(next()), static_cast<std::uint8_t>(next()),
                                                 static_cast<std::uint8_t>(next()), static_cast<std::uint8_t>(next())));
            }
          RasterVertex tri[3];
          for (RasterVertex& rv : tri) {
            rv.position = Vector2(range(-6.0f, kW + 6.0f), range(-6.0f, kH + 6.0f));
            rv.uv = Vector2(range(-0.3f, 1.3f), range(-0.3f, 1.3f));
            rv.color = Color(range(0, 1.2f), range(0, 1), range(0, 1), range(0, 1));
          }
          RasterState st;
          st.texture = textured ? &brush : nullptr;
          st.tint = Color(range(0.5f, 1.1f), 1, range(0, 1), range(0.3f, 1));
          st.blend = blend;
          st.colorMask = mask;
          st.uvScale = Vector2(range(0.5f, 1.5f), 1);
          st.uvOffset = Vector2(0, range(-0.2f, 0.2f));
          const std::vector<std::uint8_t> before = rt.pixels();
          const std::uint64_t version = rt.version();
          // A target of alpha alone gets what the RGBA target's alpha gets.
          RenderTexture alpha(kW, kH, 0, RenderTextureFormat::Alpha8);
          for (std::size_t i = 0; i < alpha.pixels().size(); ++i) alpha.pixels()[i] = before[i * 4 + 3];
          const bool alphaChanged = SoftwareRasterizer::DrawTriangle(alpha, tri[0], tri[1], tri[2], st);
          const bool changed = SoftwareRasterizer::DrawTriangle(rt, tri[0], tri[1], tri[2], st);
          // The block the draw reports holds every pixel it changed.
          Texture::Region region;
          ASSERT_TRUE(rt.TakeChangedRegion(version, region));
          const RasterVertex* v[3] = {&tri[0], &tri[1], &tri[2]};
          const double area = CounterClockwise(v);
          bool differs = false, alphaDiffers = false;
          for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
              const std::size_t at = (static_cast<std::size_t>(y) * kW + x) * 4;
              const Color32 dst(before[at], before[at + 1], before[at + 2], before[at + 3]);
              Color32 want = dst;
              drawn += PlainShade(v, area, st, x, y, dst, want);
              ASSERT_EQ(rt.GetPixel32(x, y), want) << x << "," << y << " round " << round;
              ASSERT_EQ(alpha.GetPixel32(x, y), Color32(255, 255, 255, want.a)) << x << "," << y << " round " << round;
              differs |= want != dst;
              alphaDiffers |= want.a != dst.a;
              if (want != dst) {
                ASSERT_TRUE(x >= region.x0 && x < region.x1 && y >= region.y0 && y < region.y1)
                    << x << "," << y << " changed outside " << region.x0 << "," << region.y0 << " - " << region.x1
                    << "," << region.y1;
              }
            }
          // Only a draw that changed a pixel marks the target changed (and says so).
          EXPECT_EQ(changed, differs);
          EXPECT_EQ(rt.version() != version, differs);
          EXPECT_EQ(alphaChanged, alphaDiffers);
        }
      }
  EXPECT_GT(drawn, 10000);
}

TEST_F(Render, ChangesKeepTheBlockTheyTouchedForTheReaderOfTheLastVersion) {
  RenderTexture rt(8, 6, 0, RenderTextureFormat::Alpha8);
  struct Case {
    const char* what;
    std::function<void()> change;
    bool known;
    Texture::Region want;
  };
  const Case cases[] = {
      {"nothing", [] {}, true, {}},
      {"two blocks: their bounds", [&] { rt.MarkChanged(1, 2, 3, 4); rt.MarkChanged(5, 0, 6, 1); }, true, {1, 0, 6, 4}},
      {"a block reaching out of the image: clipped", [&] { rt.MarkChanged(-3, 4, 2, 20); }, true, {0, 4, 2, 6}},
      {"a block wholly outside: nothing", [&] { rt.MarkChanged(8, 0, 12, 3); }, true, {}},
      {"a whole change", [&] { rt.MarkChanged(); }, false, {}},
      {"a block after a whole change", [&] { rt.MarkChanged(); rt.MarkChanged(2, 2, 3, 3); }, false, {}},
      {"a clear", [&] { rt.Clear(Color::white); }, false, {}},
      {"a pixel written and marked", [&] { rt.SetPixel32(7, 5, Color32(0, 0, 0, 9)); rt.MarkChanged(7, 5, 8, 6); }, true,
       {7, 5, 8, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::uint64_t before = rt.version();
    c.change();
    Texture::Region got;
    EXPECT_EQ(rt.TakeChangedRegion(before, got), c.known);
    if (c.known) {
      EXPECT_EQ(got.empty(), c.want.empty());
      if (!c.want.empty()) {
        EXPECT_TRUE(got.x0 == c.want.x0 && got.y0 == c.want.y0 && got.x1 == c.want.x1 && got.y1 == c.want.y1)
            << got.x0 << "," << got.y0 << " - " << got.x1 << "," << got.y1;
      }
    }
    // Taken: the record starts again from here.
    EXPECT_TRUE(rt.TakeChangedRegion(rt.version(), got));
    EXPECT_TRUE(got.empty());
  }
  // A reader whose copy is older than the last taking must take the whole image.
  const std::uint64_t old = rt.version();
  rt.MarkChanged(0, 0, 1, 1);
  Texture::Region got;
  ASSERT_TRUE(rt.TakeChangedRegion(old, got));
  rt.MarkChanged(1, 1, 2, 2);
  EXPECT_FALSE(rt.TakeChangedRegion(old, got));
}

// Soft Max stamps into a mask of alpha alone, as wiping lays them: over pixels the brush may or may
// not raise, partly off the mask, turned, faded, drawn again where they were, and with the brush
// repainted now and then. Every pixel must be what the plain fill gives, stamp after stamp.
TEST_F(Render, SoftMaxStampsIntoAMaskLandAsAPlainFillLandsThem) {
  Lcg random{4242u};
  auto next = [&random] { return random.Next(); };
  auto range = [&random](float lo, float hi) { return random.Range(lo, hi); };
  constexpr int kB = 32;
  Texture2D brush(kB, kB);
  brush.filterMode = FilterMode::Bilinear;
  brush.wrapMode = TextureWrapMode::Clamp;
  // Opaque in the middle, fading to nothing at `rim`, with a little grain.
  auto paint = [&](float solid, float rim) {
    for (int y = 0; y < kB; ++y)
      for (int x = 0; x < kB; ++x) {
        const float dx = (x + 0.5f - kB / 2.0f) / (kB / 2.0f), dy = (y + 0.5f - kB / 2.0f) / (kB / 2.0f);
        const float r = std::sqrt(dx * dx + dy * dy);
        const float a = std::clamp((rim - r) / (rim - solid), 0.0f, 1.0f);
        const int grain = a > 0.0f && a < 1.0f ? static_cast<int>(next() % 5) - 2 : 0;
        brush.SetPixel32(x, y, Color32(255, 255, 255, static_cast<std::uint8_t>(std::clamp(std::lround(a * 255.0f) + grain, 0L, 255L))));
      }
    brush.Apply();
  };
  paint(0.75f, 1.0f);
  constexpr int kW = 61, kH = 47;
  RenderTexture mask(kW, kH, 0, RenderTextureFormat::Alpha8);
  mask.Clear(Color::clear);
  RasterVertex quad[4];
  int landed = 0, idle = 0;
  for (int stamp = 0; stamp < 400; ++stamp) {
    SCOPED_TRACE("stamp " + std::to_string(stamp));
    if (stamp % 60 == 59) paint(range(0.2f, 0.8f), range(0.85f, 1.0f));
    if (stamp % 7 != 3) {  // else the same stamp again
      const float cx = range(-8.0f, kW + 8.0f), cy = range(-8.0f, kH + 8.0f), half = range(3.0f, 16.0f);
      const float turn = stamp % 3 ? 0.0f : range(0.0f, 6.2832f);
      const float c = std::cos(turn) * half, s = std::sin(turn) * half;
      const Vector2 corner[4] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
      const Vector2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
      const float fade = stamp % 4 ? 1.0f : range(0.0f, 1.0f);
      for (int i = 0; i < 4; ++i) {
        quad[i].position = Vector2(cx + corner[i].x * c - corner[i].y * s, cy + corner[i].x * s + corner[i].y * c);
        quad[i].uv = uv[i];
        quad[i].color = Color(1, 1, 1, fade);
      }
    }
    RasterState st;
    st.texture = &brush;
    st.blend = BlendMode::Max;
    st.tint = Color(1, 1, 1, stamp % 5 ? 1.0f : range(0.2f, 1.0f));
    const std::vector<std::uint8_t> before = mask.pixels();
    std::vector<std::uint8_t> want = before;
    const int halves[2][3] = {{0, 1, 2}, {0, 2, 3}};
    bool changed = false;
    for (const auto& h : halves) {
      const RasterVertex* v[3] = {&quad[h[0]], &quad[h[1]], &quad[h[2]]};
      changed |= SoftwareRasterizer::DrawTriangle(mask, *v[0], *v[1], *v[2], st);
      const double area = CounterClockwise(v);
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
          std::uint8_t& a = want[static_cast<std::size_t>(y) * kW + x];
          Color32 out;
          if (PlainShade(v, area, st, x, y, Color32(255, 255, 255, a), out)) a = out.a;
        }
    }
    ASSERT_EQ(mask.pixels(), want);
    EXPECT_EQ(changed, want != before);
    (want != before ? landed : idle) += 1;
  }
  // Both kinds happen: stamps that raise the mask and stamps over pixels already as high.
  EXPECT_GT(landed, 100);
  EXPECT_GT(idle, 40);
}

// Immediate-mode drawing takes the tint, the texture and its scale and offset from the material
// as they stand at End: unset ones read as white, none, (1, 1) and (0, 0).
TEST_F(Render, StampsDrawWithTheMaterialsTintTextureScaleAndOffset) {
  Texture2D brush(5, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) brush.SetPixel32(x, y, Color32(static_cast<std::uint8_t>(40 * x), static_cast<std::uint8_t>(60 * y), 200, 255));
  brush.Apply();
  struct Case {
    const char* name;
    std::function<void(Material&)> set;
    RasterState want;
  };
  RasterState plain, tinted, scaled, offset;
  plain.texture = tinted.texture = scaled.texture = offset.texture = &brush;
  tinted.tint = Color(0.5f, 1, 0.25f, 1);
  scaled.uvScale = Vector2(2, 0.5f);
  offset.uvScale = Vector2(1.5f, 1);
  offset.uvOffset = Vector2(0.25f, -0.5f);
  const std::vector<Case> cases = {
      {"nothing set", [](Material&) {}, plain},
      {"tint", [](Material& m) { m.SetColor(Color(0.5f, 1, 0.25f, 1)); }, tinted},
      {"scale", [](Material& m) { m.SetVector("_MainTex_ST", Vector4(2, 0.5f, 0, 0)); }, scaled},
      {"scale and offset",
       [](Material& m) {
         m.SetVector("_MainTex_ST", Vector4(1.5f, 1, 0, 0));
         m.SetMainTextureOffset(Vector2(0.25f, -0.5f));
       },
       offset},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Material* m = Material::Create("Stamp");
    m->blendMode = BlendMode::Opaque;
    m->SetMainTexture(&brush);
    c.set(*m);
    RenderTexture drawn(12, 10), direct(12, 10);
    RenderTexture::SetActive(&drawn);
    DrawStamp(m, 0.0f, 0.0f, 1.0f, 1.0f);
    RenderTexture::SetActive(nullptr);
    RasterVertex q[4];
    const Vector2 corner[4] = {{0, 10}, {12, 10}, {12, 0}, {0, 0}}, uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (int i = 0; i < 4; ++i) {
      q[i].position = corner[i];
      q[i].uv = uv[i];
    }
    RasterState st = c.want;
    st.blend = BlendMode::Opaque;
    SoftwareRasterizer::DrawTriangle(direct, q[0], q[1], q[2], st);
    SoftwareRasterizer::DrawTriangle(direct, q[0], q[2], q[3], st);
    EXPECT_EQ(drawn.pixels(), direct.pixels());
  }
}

// A Max stamp drawn again where it was may be left out only while nothing it depends on has
// changed: the target's pixels, the brush's pixels or sampling, or the stamp itself. Each case
// draws a stamp, changes one thing and stamps again, and must give what the second stamp gives
// over a copy of the same pixels in a target of its own.
TEST_F(Render, AMaxStampDrawnAgainLandsOnceAnythingItDependsOnChanged) {
  Texture2D brush(4, 4);
  Material* eraser = Material::Create("Eraser");
  eraser->blendMode = BlendMode::Max;
  eraser->SetMainTexture(&brush);
  Material* paint = Material::Create("Paint");
  paint->blendMode = BlendMode::Opaque;
  struct Case {
    const char* name;
    std::function<void(RenderTexture&)> between;
    float shift;  // the second stamp moved by this much of the target
  };
  const std::vector<Case> cases = {
      {"target cleared", [](RenderTexture& rt) { rt.Clear(Color::clear); }, 0.0f},
      {"target drawn over", [paint](RenderTexture&) { DrawStamp(paint, 0.25f, 0.25f, 0.5f, 0.5f, Color::clear); }, 0.0f},
      {"brush repainted",
       [&brush](RenderTexture&) {
         brush.SetPixel32(1, 1, Color32(255, 255, 255, 250));
         brush.Apply();
       },
       0.0f},
      {"brush sampled otherwise", [&brush](RenderTexture&) { brush.filterMode = FilterMode::Bilinear; }, 0.0f},
      {"stamp moved", [](RenderTexture&) {}, 0.125f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The second stamp into the same target (`copy` false), or into a copy of it.
    auto run = [&](bool copy, bool second) {
      brush.filterMode = FilterMode::Point;
      for (int i = 0; i < 16; ++i) brush.SetPixel32(i % 4, i / 4, Color32(255, 255, 255, static_cast<std::uint8_t>(i * 16)));
      brush.Apply();
      RenderTexture rt(16, 16), other(16, 16);
      rt.Clear(Color::clear);
      RenderTexture::SetActive(&rt);
      DrawStamp(eraser, 0.25f, 0.25f, 0.75f, 0.75f);
      c.between(rt);
      RenderTexture* target = &rt;
      if (copy) {
        other.pixels() = rt.pixels();
        other.MarkChanged();
        target = &other;
        RenderTexture::SetActive(target);
      }
      if (second) DrawStamp(eraser, 0.25f + c.shift, 0.25f, 0.75f + c.shift, 0.75f);
      RenderTexture::SetActive(nullptr);
      return target->pixels();
    };
    const std::vector<std::uint8_t> again = run(false, true), apart = run(true, true), before = run(true, false);
    ASSERT_NE(apart, before) << "the second stamp changes nothing here";
    EXPECT_EQ(again, apart);
  }
}

// A target of alpha alone holds one byte a pixel and reads as white with that alpha: clears,
// blits from RGBA images (the same size, or scaled) and samples as an RGBA image's alpha does.
TEST_F(Render, AnAlphaTargetReadsAsWhiteWithTheAlphaOfWhatLandsInIt) {
  RenderTexture mask(5, 3, 0, RenderTextureFormat::Alpha8);
  EXPECT_EQ(mask.format(), RenderTextureFormat::Alpha8);
  EXPECT_EQ(mask.pixels().size(), 15u);
  mask.Clear(Color(0.2f, 0.4f, 0.6f, 0.5f));
  EXPECT_EQ(mask.GetPixel32(4, 2), Color32(255, 255, 255, 128));
  mask.SetPixel32(1, 1, Color32(10, 20, 30, 40));
  EXPECT_EQ(mask.GetPixel32(1, 1), Color32(255, 255, 255, 40));

  Texture2D image(5, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) image.SetPixel32(x, y, Color32(0, 7, 0, static_cast<std::uint8_t>(x * 50 + y * 3)));
  Graphics::Blit(image, mask);
  RenderTexture rgba(5, 3);
  Graphics::Blit(image, rgba);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) {
      EXPECT_EQ(mask.GetPixel32(x, y), Color32(255, 255, 255, rgba.GetPixel32(x, y).a)) << x << "," << y;
      for (float du : {0.1f, 0.5f, 0.9f})
        EXPECT_EQ(mask.Sample((x + du) / 5.0f, (y + 0.3f) / 3.0f).a, rgba.Sample((x + du) / 5.0f, (y + 0.3f) / 3.0f).a);
    }
  RenderTexture small(3, 2, 0, RenderTextureFormat::Alpha8), smallRgba(3, 2);
  Graphics::Blit(image, small);
  Graphics::Blit(image, smallRgba);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(small.GetPixel32(i % 3, i / 3).a, smallRgba.GetPixel32(i % 3, i / 3).a) << i;
}

TEST_F(Render, PixelMatrixAndScaledBlit) {
  RenderTexture rt(4, 4);
  RenderTexture::SetActive(&rt);
  GL::PushMatrix();
  GL::LoadPixelMatrix();
  Material* m = Material::Create("Flat");
  m->SetPass(0);
  GL::Begin(GL::TRIANGLES);
  GL::Color(Color::green);
  GL::Vertex3(0, 0, 0);
  GL::Vertex3(2, 0, 0);
  GL::Vertex3(0, 2, 0);
  GL::End();
  GL::PopMatrix();
  RenderTexture::SetActive(nullptr);
  EXPECT_EQ(rt.GetPixel32(0, 0), Color32(0, 255, 0, 255));
  EXPECT_EQ(rt.GetPixel32(1, 0).g, 0);  // centre (1.5, 0.5) lies on the hypotenuse, a right edge
  EXPECT_EQ(rt.GetPixel32(0, 1).g, 0);

  Texture2D src(2, 2);
  src.filterMode = FilterMode::Point;
  src.SetPixel(1, 1, Color::white);
  RenderTexture big(4, 4);
  Graphics::Blit(src, big);
  EXPECT_EQ(big.GetPixel32(3, 3), Color32(255, 255, 255, 255));
  EXPECT_EQ(big.GetPixel32(2, 2), Color32(255, 255, 255, 255));
  EXPECT_EQ(big.GetPixel32(1, 2), Color32(0, 0, 0, 0));
}

TEST_F(Render, CamerasRenderInDepthOrderAndPostRenderDrawsIntoTheirTarget) {
  std::vector<std::string> log;
  RenderTexture* mask = RenderTexture::Create(8, 8);
  mask->Clear(Color::white);
  Material* eraser = Material::Create("Eraser");
  eraser->blendMode = BlendMode::Opaque;
  eraser->SetColor(Color(1, 0, 0, 1));

  auto* dustObj = SceneObject::Create("Dust");
  auto* dust = dustObj->AddComponent<Camera>();
  dust->depth = 5;
  dust->clearFlags = CameraClearFlags::Nothing;
  dust->targetTexture = mask;
  auto* stamper = dustObj->AddComponent<Stamper>();
  stamper->eraser = eraser;
  stamper->log = &log;

  auto* mainObj = SceneObject::Create("Main");
  auto* mainCam = mainObj->AddComponent<Camera>();
  mainCam->depth = -1;
  mainObj->AddComponent<Stamper>()->log = &log;

  auto* uiObj = SceneObject::Create("Ui");
  auto* ui = uiObj->AddComponent<Camera>();
  ui->depth = 1;
  ui->clearFlags = CameraClearFlags::SolidColor;
  ui->backgroundColor = Color(0, 1, 0, 1);
  ui->targetTexture = RenderTexture::Create(2, 2);
  ui->SetEnabled(false);  // disabled cameras do not render

  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"Main:screen", "Dust:target"}));
  auto& device = static_cast<NullRenderDevice&>(RenderSystem::Get().device());
  ASSERT_EQ(device.renderedCameras().size(), 2u);
  EXPECT_EQ(device.renderedCameras()[0].get(), mainCam);
  // First render cleared to transparent, then the stamp: x 2..5, y 2..3.
  EXPECT_EQ(mask->GetPixel32(0, 0), Color32(0, 0, 0, 0));
  EXPECT_EQ(mask->GetPixel32(3, 2), Color32(255, 0, 0, 255));
  EXPECT_EQ(mask->GetPixel32(3, 4), Color32(0, 0, 0, 0));
  EXPECT_EQ(RenderTexture::active(), nullptr);

  ui->SetEnabled(true);
  Step();
  EXPECT_EQ(ui->targetTexture->GetPixel32(1, 1), Color32(0, 255, 0, 255));  // solid-colour clear
  EXPECT_EQ(mask->GetPixel32(3, 2), Color32(255, 0, 0, 255));              // no clear: stamps accumulate
  EXPECT_EQ(log.size(), 4u);
}

TEST_F(Render, MaterialsPropertyBlocksAndRendererInstances) {
  Material* shared = Material::Create("Sprites/Dust", "Dust");
  EXPECT_EQ(shared->color(), Color::white);
  shared->SetFloat("_Alpha", 1.0f);
  shared->SetMainTextureOffset(Vector2(0, 0.25f));
  EXPECT_EQ(shared->mainTextureOffset(), Vector2(0, 0.25f));
  EXPECT_EQ(shared->mainTextureScale(), Vector2(1, 1));
  EXPECT_FALSE(shared->SetPass(1));

  auto* a = SceneObject::Create("A")->AddComponent<MeshRenderer>();
  auto* b = SceneObject::Create("B")->AddComponent<MeshRenderer>();
  a->SetSharedMaterial(shared);
  b->SetSharedMaterial(shared);
  Material* own = a->material();
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, shared);
  EXPECT_EQ(own->name(), "Dust (Instance)");
  own->SetFloat("_Alpha", 0.0f);
  EXPECT_FLOAT_EQ(shared->GetFloat("_Alpha"), 1.0f);
  EXPECT_EQ(b->sharedMaterial(), shared);
  EXPECT_EQ(a->material(), own);  // made once

  MaterialPropertyBlock block;
  block.SetColor("_ClipRect", Color(1, 2, 3, 4));
  block.SetFloat("_UseClipRect", 1);
  a->SetPropertyBlock(block);
  MaterialPropertyBlock read;
  a->GetPropertyBlock(read);
  EXPECT_EQ(read.GetVector("_ClipRect"), Vector4(1, 2, 3, 4));
  EXPECT_FLOAT_EQ(read.GetFloat("_UseClipRect"), 1.0f);
  EXPECT_FALSE(read.HasProperty("_Missing"));
  // A block set again replaces the whole block; an empty one leaves none, and reading it back
  // then clears what the reader held.
  EXPECT_FALSE(b->HasPropertyBlock());
  EXPECT_TRUE(b->propertyBlock().isEmpty());
  MaterialPropertyBlock other;
  other.SetFloat("_Alpha", 0.5f);
  a->SetPropertyBlock(other);
  a->GetPropertyBlock(read);
  EXPECT_FALSE(read.HasProperty("_ClipRect"));
  EXPECT_FLOAT_EQ(a->propertyBlock().GetFloat("_Alpha"), 0.5f);
  a->SetPropertyBlock(MaterialPropertyBlock());
  EXPECT_FALSE(a->HasPropertyBlock());
  a->GetPropertyBlock(read);
  EXPECT_TRUE(read.isEmpty());

  Destroy(&a->gameObject());
  Step();
  EXPECT_FALSE(Resources::IsLoaded(own));  // the instance went with its renderer
  EXPECT_TRUE(Resources::IsLoaded(shared));
}

TEST_F(Render, DrawnComponentsAnnounceThemselvesOnceAwakeAndLeaveWhenDestroyed) {
  using Drawn = RenderSystem::Drawn;
  auto count = [](Drawn kind, Component* c) {
    const auto& all = RenderSystem::Get().drawn(kind);
    return std::count(all.begin(), all.end(), c);
  };
  SceneObject* cube = CreatePrimitive(PrimitiveType::Cube, "Cube");
  auto* mesh = cube->GetComponent<MeshRenderer>();
  auto* sprite = SceneObject::Create("Sprite")->AddComponent<SpriteRenderer>();
  auto* particles = SceneObject::Create("Sparks")->AddComponent<ParticleSystem>();
  // An object that starts inactive has not woken: it joins when it first becomes active.
  SceneObject* hidden = SceneObject::Create("Hidden");
  hidden->SetActive(false);
  auto* later = hidden->AddComponent<MeshRenderer>();
  EXPECT_EQ(count(Drawn::Meshes, mesh), 1);
  EXPECT_EQ(count(Drawn::Sprites, sprite), 1);
  EXPECT_EQ(count(Drawn::Particles, particles), 1);
  EXPECT_EQ(count(Drawn::Meshes, later), 0);
  EXPECT_EQ(count(Drawn::Meshes, sprite), 0);
  hidden->SetActive(true);
  hidden->SetActive(false);
  hidden->SetActive(true);
  EXPECT_EQ(count(Drawn::Meshes, later), 1);
  // A renderer that is only switched off stays listed; one destroyed leaves.
  mesh->SetEnabled(false);
  EXPECT_EQ(count(Drawn::Meshes, mesh), 1);
  const std::size_t meshes = RenderSystem::Get().drawn(Drawn::Meshes).size();
  Destroy(cube);
  Destroy(&particles->gameObject());
  Step();
  EXPECT_EQ(RenderSystem::Get().drawn(Drawn::Meshes).size(), meshes - 1);
  EXPECT_EQ(RenderSystem::Get().drawn(Drawn::Particles).size(), 0u);
  EXPECT_EQ(count(Drawn::Meshes, later), 1);
}
