/*
 * Draws interface commands, screen labels, a text overlay and immediate geometry through one
 * streamed vertex program. For each command of the current pass, the code narrows the scissor,
 * turns the world corners into a quad, measures it in pixels and hands it to the routine for its
 * kind. These routines build a vertex list and then set blending, program and texture before
 * drawing, with extra uniforms set in between. The per-kind routines read the matrix that
 * DrawCommands stores, so they depend on it having run first. Nothing is depth tested, so later
 * draws cover earlier ones.
 */
#include "engine/render/gl/GlUiRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureSize.h"
#include "engine/render/gl/GlTextPainter.h"

namespace engine {

namespace {

// One unit is one pixel, with the origin at the bottom left. The deep range keeps z offsets from
// being clipped.
Matrix4x4 PixelOrtho(float w, float h) { return Matrix4x4::Ortho(0, w, 0, h, -10000.0f, 10000.0f); }

// Two triangles over the cell (s0, t0)-(s1, t1) of the rectangle with texture coordinates u/v.
template <class Q>
void Cell(std::vector<GlVertex>& out, const Q& q, float s0, float t0, float s1, float t1, float u0, float v0, float u1,
          float v1, const Color& c) {
  // The last member is the place within the whole rectangle, not within the cell, so a fill runs
  // unbroken across the pieces of a sliced picture.
  GlVertex a{q.At(s0, t0), Vector2(u0, v0), c, Vector2(s0, t0)};
  GlVertex b{q.At(s0, t1), Vector2(u0, v1), c, Vector2(s0, t1)};
  GlVertex d{q.At(s1, t1), Vector2(u1, v1), c, Vector2(s1, t1)};
  GlVertex e{q.At(s1, t0), Vector2(u1, v0), c, Vector2(s1, t0)};
  out.insert(out.end(), {a, b, d, a, d, e});
}

// The same seed, index and salt give the same value from 0 to 1, both included, so particles need
// no stored state. Keeping 24 bits lets a float hold the number exactly.
float Hash01(std::uint64_t seed, int i, int salt) {
  std::uint64_t h = seed * 0x9E3779B97F4A7C15ull + static_cast<std::uint64_t>(i) * 0xBF58476D1CE4E5B9ull +
                    static_cast<std::uint64_t>(salt) * 0x94D049BB133111EBull;
  h ^= h >> 29;
  h *= 0xD6E8FEB86659FD93ull;
  h ^= h >> 32;
  return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

}  // namespace

// The pass without a camera draws overlay commands alone; a camera's pass draws only the commands
// bound to that camera.
bool GlUiRenderer::DrawsWith(const UiDrawCommand& command, const Camera* camera) {
  if (command.overlay) return camera == nullptr;
  return camera && command.camera.get() == camera;
}

// Rounds the edges rather than the size, so neighbouring clips meet on the same pixel: 10.4 to
// 20.6 becomes 10 to 21. GL rejects a negative size, hence the floor of 0.
void GlUiRenderer::SetScissor(const Rect& r) {
  GLint x = static_cast<GLint>(std::floor(r.x + 0.5f)), y = static_cast<GLint>(std::floor(r.y + 0.5f));
  GLint x1 = static_cast<GLint>(std::floor(r.xMax() + 0.5f)), y1 = static_cast<GLint>(std::floor(r.yMax() + 0.5f));
  ctx_.gl.Scissor(x, y, std::max(0, x1 - x), std::max(0, y1 - y));
}

// Commands are drawn in list order, which alone decides what covers what. The depth test and depth
// writes are switched off and not restored here.
void GlUiRenderer::DrawCommands(const std::vector<UiDrawCommand>& commands, const Camera* camera,
                                const Rect& viewport) {
  GlApi& gl = ctx_.gl;
  // Without a camera, world corners are read as viewport pixels.
  mvp_ = camera ? camera->projectionMatrix() * camera->worldToCameraMatrix() : PixelOrtho(viewport.width, viewport.height);
  gl.Disable(GL_DEPTH_TEST);
  gl.DepthMask(GL_FALSE);
  gl.Enable(GL_SCISSOR_TEST);
  for (const UiDrawCommand& command : commands) {
    if (!DrawsWith(command, camera)) continue;
    Rect clip = viewport;
    if (command.hasClip) {
      const Rect& c = command.screenClipRect;
      float x0 = std::max(clip.xMin(), c.xMin()), y0 = std::max(clip.yMin(), c.yMin());
      float x1 = std::min(clip.xMax(), c.xMax()), y1 = std::min(clip.yMax(), c.yMax());
      // A clip that misses the viewport, or only touches its edge, leaves nothing to draw.
      if (x1 <= x0 || y1 <= y0) continue;
      clip = Rect::MinMaxRect(x0, y0, x1, y1);
    }
    SetScissor(clip);
    const auto& wc = command.worldCorners;
    // Corner 0 is the origin, corner 3 ends the right edge and corner 1 the up edge. Corner 2 is
    // not read, so the shape is taken as a parallelogram.
    Quad q{wc[0], wc[3] - wc[0], wc[1] - wc[0]};
    // How large the rectangle is on screen, in pixels.
    auto toPixels = [&](const Vector3& p) {
      // Goes to clip space, divides by w and scales half the range to pixels. The viewport's
      // centre is left out because only differences are used. A w near zero is replaced to avoid
      // dividing by it.
      Vector4 c = mvp_ * Vector4(p.x, p.y, p.z, 1.0f);
      float w = std::fabs(c.w) > 1e-12f ? c.w : 1e-12f;
      return Vector2(c.x / w * 0.5f * viewport.width, c.y / w * 0.5f * viewport.height);
    };
    // Edge lengths, not extents along the axes, so a rotated rectangle keeps its true size.
    const Vector2 shown((toPixels(wc[3]) - toPixels(wc[0])).magnitude(), (toPixels(wc[1]) - toPixels(wc[0])).magnitude());
    // Height decides the scale and width steps in when there is none: 48 pixels over 24 units give
    // 2. An empty rectangle gets 0, which text takes as nothing to draw.
    const Rect& local = command.localRect;
    // On-screen pixels per canvas unit.
    float ppu = local.height > 0 ? shown.y / local.height : local.width > 0 ? shown.x / local.width : 0.0f;
    switch (command.kind) {
      case UiDrawCommand::Kind::Picture: DrawPicture(command, q, shown, ppu); break;
      case UiDrawCommand::Kind::Texture: DrawTexture(command, q); break;
      case UiDrawCommand::Kind::TextRun: DrawTextRun(command, q, ppu); break;
      case UiDrawCommand::Kind::Particles: DrawParticles(command, q); break;
      case UiDrawCommand::Kind::Mesh: DrawMesh(command, q); break;
    }
  }
  // Left on, the scissor would also cut whatever is drawn or cleared next.
  gl.Disable(GL_SCISSOR_TEST);
}

// Works out in turn the border scale, the texture and its size, the texture coordinates, the
// aspect-corrected quad and the cells.
void GlUiRenderer::DrawPicture(const UiDrawCommand& image, const Quad& full, const Vector2& shown, float ppu) {
  using Fit = UiDrawCommand::Fit;
  Sprite* sprite = image.sprite.get();
  const Rect rect = image.localRect;
  const Vector4 border = sprite ? sprite->border() : Vector4();
  const bool bordered = border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0;
  // A filled face with slices fills its sliced shape (the fill clips by rectangle position).
  const bool slices = image.fit == Fit::Sliced || image.fit == Fit::Tiled || (image.fit == Fit::Filled && bordered);
  // Converts sprite pixels to rectangle units, and falls back to 1 so the divisions below stay
  // valid.
  const float spritePpu = image.pixelsPerUnit > 0 ? image.pixelsPerUnit : 1.0f;
  // Borders that do not fit shrink together, so rounded corners stay round.
  float fit = 1.0f;
  if (slices && bordered && rect.width > 0 && rect.height > 0) {
    // Borders of 30 + 30 in a rectangle 40 wide give 2/3. The smaller factor of the two directions
    // applies to both.
    const float across = (border.x + border.z) / spritePpu, up = (border.y + border.w) / spritePpu;
    if (across > rect.width) fit = std::min(fit, rect.width / across);
    if (up > rect.height) fit = std::min(fit, rect.height / up);
  }
  // Without a sprite the white texel leaves a plain rectangle in the picture's colour.
  GLuint tex = ctx_.textures.white();
  if (sprite) {
    // Stretched art is drawn at its on-screen size; sliced art at the scale its borders are shown.
    const float k = (image.pixelsPerUnit > 0 ? ppu / image.pixelsPerUnit : 1.0f) * fit;
    const int w = static_cast<int>(slices ? sprite->rect().width * k : shown.x);
    const int h = static_cast<int>(slices ? sprite->rect().height * k : shown.y);
    tex = ctx_.textures.GetSprite(*sprite, w, h);
  }
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  Vector2 spritePixels(1, 1);
  if (sprite) {
    // Generated art fills its own texture and keeps coordinates 0 to 1. A sprite cut from a
    // texture uses its part: x 64 to 128 of 256 becomes 0.25 to 0.5.
    spritePixels = sprite->rect().size();
    if (sprite->texture()) {
      Vector2 ts = sprite->textureSize();
      if (ts.x > 0 && ts.y > 0) {
        const Rect& r = sprite->rect();
        u0 = r.xMin() / ts.x;
        u1 = r.xMax() / ts.x;
        v0 = r.yMin() / ts.y;
        v1 = r.yMax() / ts.y;
      }
    }
  }
  Quad q = full;
  // Shrinks one side and centres the result. A 2:1 sprite in a square gets half the height and
  // starts a quarter of the way up. The fill then runs over this smaller quad.
  if (image.preserveAspect && sprite && (image.fit == Fit::Simple || image.fit == Fit::Filled) &&
      rect.width > 0 && rect.height > 0 && spritePixels.x > 0 && spritePixels.y > 0) {
    float spriteAspect = spritePixels.x / spritePixels.y, rectAspect = rect.width / rect.height;
    float sw = 1, sh = 1;
    if (spriteAspect > rectAspect)
      sh = rectAspect / spriteAspect;
    else
      sw = spriteAspect / rectAspect;
    q.bl = full.At((1 - sw) * 0.5f, (1 - sh) * 0.5f);
    q.right = full.right * sw;
    q.up = full.up * sh;
  }

  std::vector<GlVertex> verts;
  const Color c = image.color;
  // Without borders or without area there is nothing to slice, and one cell covers the quad.
  const bool sliced = slices && bordered && rect.width > 0 && rect.height > 0;
  if (sliced) {
    // Borders in rectangle fractions and in texture space.
    const float l = border.x * fit / spritePpu / rect.width, r = border.z * fit / spritePpu / rect.width;
    const float b = border.y * fit / spritePpu / rect.height, t = border.w * fit / spritePpu / rect.height;
    // The shrink factor is absent here on purpose of geometry: the whole border of the texture is
    // still shown, only smaller. The lower limit of 1 avoids dividing by a zero size.
    float ul = (u1 - u0) * border.x / std::max(1.0f, spritePixels.x), ur = (u1 - u0) * border.z / std::max(1.0f, spritePixels.x);
    float vb = (v1 - v0) * border.y / std::max(1.0f, spritePixels.y), vt = (v1 - v0) * border.w / std::max(1.0f, spritePixels.y);
    // Borders of 10 in a width of 100 at scale 1 cut at 0, 0.1, 0.9 and 1. Each cut pairs with the
    // texture cut of the same index.
    const float xs[4] = {0, l, 1 - r, 1}, ys[4] = {0, b, 1 - t, 1};
    const float us[4] = {u0, u0 + ul, u1 - ur, u1}, vs[4] = {v0, v0 + vb, v1 - vt, v1};
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) {
        if (i == 1 && j == 1 && !image.fillCenter) continue;
        // A side without a border yields cells of no width or height.
        if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
        Cell(verts, q, xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j], us[i + 1], vs[j + 1], c);
      }
  } else {
    Cell(verts, q, 0, 0, 1, 1, u0, v0, u1, v1, c);
  }
  ctx_.ApplyBlend(BlendMode::Alpha);
  ctx_.UseStream(mvp_, tex, false);
  if (image.fit == Fit::Filled) {
    const GlContext::StreamUniforms& u = ctx_.streamUniforms;
    // Uniforms go to the program in use, so these come after UseStream and before the draw.
    ctx_.streamProgram.SetAt(u.fillMethod, image.fillMethod);
    ctx_.streamProgram.SetAt(u.fillOrigin, image.fillOrigin);
    ctx_.streamProgram.SetAt(u.fillAmount, image.fillAmount);
    ctx_.streamProgram.SetAt(u.fillClockwise, image.fillClockwise ? 1 : 0);
  }
  ctx_.stream.Draw(verts);
}

// Vertices are given in the units of localRect. They are turned into fractions of it and placed on
// the quad, so points outside the rectangle land outside the quad.
void GlUiRenderer::DrawMesh(const UiDrawCommand& mesh, const Quad& q) {
  const Rect& rect = mesh.localRect;
  const float w = rect.width != 0 ? rect.width : 1.0f, h = rect.height != 0 ? rect.height : 1.0f;
  std::vector<GlVertex> verts;
  verts.reserve(mesh.meshTriangles.size());
  for (int index : mesh.meshTriangles) {
    // One bad index drops the whole mesh; nothing has been drawn at this point.
    if (index < 0 || static_cast<std::size_t>(index) >= mesh.meshVertices.size()) return;
    const Vector3& p = mesh.meshVertices[static_cast<std::size_t>(index)];
    const Vector2 local((p.x - rect.x) / w, (p.y - rect.y) / h);
    verts.push_back(GlVertex{q.At(local.x, local.y), Vector2(0, 0), mesh.color, local});
  }
  ctx_.ApplyBlend(BlendMode::Alpha);
  ctx_.UseStream(mvp_, ctx_.textures.white(), false);
  ctx_.stream.Draw(verts);
}

void GlUiRenderer::DrawTexture(const UiDrawCommand& raw, const Quad& q) {
  // An object that is not a texture, or none at all, gives the white texel and so a plain coloured
  // rectangle.
  GLuint tex = ctx_.textures.GetObject(raw.texture.get());
  const Rect& uv = raw.uvRect;
  std::vector<GlVertex> verts;
  Cell(verts, q, 0, 0, 1, 1, uv.xMin(), uv.yMin(), uv.xMax(), uv.yMax(), raw.color);
  ctx_.ApplyBlend(BlendMode::Alpha);
  ctx_.UseStream(mvp_, tex, false);
  ctx_.stream.Draw(verts);
}

// The lines arrive already broken. For rich text, each line is looked up in the stripped source to
// find the colours of its bytes.
void GlUiRenderer::DrawTextRun(const UiDrawCommand& text, const Quad& q, float ppu) {
  if (ppu <= 0) return;
  const Rect rect = text.localRect;
  if (rect.width <= 0 && rect.height <= 0) return;
  GlTextPainter::Block b;
  b.lines = text.lines;
  if (text.richText) {
    std::vector<Color> colors;
    std::string plain = GlTextPainter::ParseRichText(text.source, text.color, colors);
    std::size_t cursor = 0;
    for (const auto& line : b.lines) {
      // Searching on from the last match keeps repeated lines apart: in "ab", newline, "ab" the
      // first is found at 0 and the second at 3.
      std::size_t at = plain.find(line, cursor);
      if (at == std::string::npos || line.empty()) {
        // An empty entry keeps colours and lines at matching indices, and Build then uses the
        // block colour. The cursor stays where it was.
        b.lineColors.emplace_back();
        continue;
      }
      // There is one colour per byte of the stripped text, so the byte range of the match is also
      // its colour range.
      b.lineColors.emplace_back(colors.begin() + static_cast<std::ptrdiff_t>(at),
                                colors.begin() + static_cast<std::ptrdiff_t>(at + line.size()));
      cursor = at + line.size();
    }
  }
  b.fontSize = static_cast<float>(text.fontSize);
  b.lineHeight = text.lineHeight;
  b.rect = rect;
  b.alignment = text.alignment;
  b.bold = text.bold;
  b.fitWidth = text.fitWidth;
  b.truncate = text.truncate;
  b.color = text.color;
  // A rectangle with one side of zero passes the test above, so the divisor is replaced by 1.
  const float w = rect.width != 0 ? rect.width : 1.0f, h = rect.height != 0 ? rect.height : 1.0f;
  std::vector<GlVertex> verts;
  // Build lays out in local units; the callback turns each point into rectangle fractions and
  // places it on the quad.
  GlTextPainter::Build(ctx_.fonts, b, ppu,
                       [&](float x, float y) { return q.At((x - rect.x) / w, (y - rect.y) / h); }, verts);
  if (verts.empty()) return;
  ctx_.ApplyBlend(BlendMode::Alpha);
  // Bound after Build, because building is what requests the glyphs from the atlas.
  GLuint atlas = ctx_.fonts.Bind();
  ctx_.UseStream(mvp_, atlas, true);
  ctx_.stream.Draw(verts);
}

// Works out every particle afresh from the time and the seed, so nothing carries over between
// frames.
void GlUiRenderer::DrawParticles(const UiDrawCommand& p, const Quad& q) {
  if (!p.playing) return;
  // The lower limit also keeps the division by the duration valid.
  const float duration = std::max(0.2f, p.duration);
  // Serves only as a test: a quad with a side of no length gets dots of radius 0.
  const float side = std::min(q.right.magnitude(), q.up.magnitude());
  const float aspect = q.up.magnitude() > 0 ? q.right.magnitude() / q.up.magnitude() : 1.0f;
  std::vector<GlVertex> verts;
  const int n = 12;
  for (int i = 0; i < n; ++i) {
    // Starts are spread evenly over the cycle: at time 0, particle 3 of 12 is already at 0.25.
    float phase = std::fmod(p.time / duration + static_cast<float>(i) / n, 1.0f);
    float a = Hash01(p.seed, i, 1) * 6.2831853f;
    float dist = phase * (0.25f + 0.25f * Hash01(p.seed, i, 2));
    // Distances are fractions of the height. Dividing the horizontal part by the aspect keeps the
    // burst round: twice as wide as high, it is halved.
    float s = 0.5f + dist * std::cos(a) / std::max(aspect, 1e-3f), t = 0.5f + dist * std::sin(a);
    float r = (side > 0 ? 0.05f : 0.0f) * (1.0f - 0.5f * phase);
    Color c = p.color;
    // Alpha reaches zero as the phase runs out, so the particle has faded before it starts again
    // at the centre.
    c.a *= 1.0f - phase;
    float rs = r / std::max(aspect, 1e-3f);
    // The local position runs 0 to 1 over each dot rather than the rectangle, since the round fade
    // measures from the middle of that range.
    GlVertex v0{q.At(s - rs, t - r), Vector2(0, 0), c, Vector2(0, 0)};
    GlVertex v1{q.At(s - rs, t + r), Vector2(0, 1), c, Vector2(0, 1)};
    GlVertex v2{q.At(s + rs, t + r), Vector2(1, 1), c, Vector2(1, 1)};
    GlVertex v3{q.At(s + rs, t - r), Vector2(1, 0), c, Vector2(1, 0)};
    verts.insert(verts.end(), {v0, v1, v2, v0, v2, v3});
  }
  ctx_.ApplyBlend(BlendMode::Additive);
  ctx_.UseStream(mvp_, ctx_.textures.white(), false);
  ctx_.streamProgram.SetAt(ctx_.streamUniforms.round, 1);
  ctx_.stream.Draw(verts);
}

// Collects the labels into one vertex list and a single draw, with one unit equal to one pixel.
// Positions are flipped: y 10 with height 20 on a screen 600 high gives a bottom edge at 570.
void GlUiRenderer::DrawLabels(const std::vector<GUILabelCall>& labels, int sw, int sh) {
  if (labels.empty()) return;
  GlApi& gl = ctx_.gl;
  gl.Viewport(0, 0, sw, sh);
  gl.Disable(GL_DEPTH_TEST);
  gl.Disable(GL_SCISSOR_TEST);
  std::vector<GlVertex> verts;
  for (const auto& l : labels) {
    GlTextPainter::Block b;
    const float size = static_cast<float>(l.style.fontSize > 0 ? l.style.fontSize : kDefaultLabelSize);
    // A width of 0 makes Wrap break at newlines only.
    b.lines = GlTextPainter::Wrap(ctx_.fonts, l.text, size, l.style.wordWrap ? l.position.width : 0.0f);
    b.fontSize = size;
    // Whole-pixel steps space the lines evenly: size 14 gives 16.8, rounded to 17.
    b.lineHeight = std::round(size * 1.2f);
    // Labels measure from the top left; the screen from the bottom left.
    b.rect = Rect(l.position.x, static_cast<float>(sh) - l.position.y - l.position.height, l.position.width,
                  l.position.height);
    b.alignment = l.style.alignment;
    b.color = l.style.textColor;
    GlTextPainter::Build(ctx_.fonts, b, 1.0f, [](float x, float y) { return Vector3(x, y, 0); }, verts);
  }
  if (verts.empty()) return;
  ctx_.ApplyBlend(BlendMode::Alpha);
  GLuint atlas = ctx_.fonts.Bind();
  ctx_.UseStream(PixelOrtho(static_cast<float>(sw), static_cast<float>(sh)), atlas, true);
  ctx_.stream.Draw(verts);
}

// Puts the text at the top left over a translucent box sized from the widest line. Two lines make
// 44 pixels of text in a box 60 high.
void GlUiRenderer::DrawOverlay(const std::string& text, int sw, int sh) {
  if (text.empty()) return;
  GlApi& gl = ctx_.gl;
  gl.Viewport(0, 0, sw, sh);
  gl.Disable(GL_DEPTH_TEST);
  gl.Disable(GL_SCISSOR_TEST);
  const float size = 18, lineHeight = 22, pad = 8;
  GlTextPainter::Block b;
  b.lines = GlTextPainter::Wrap(ctx_.fonts, text, size, 0);
  float width = 0;
  for (auto& l : b.lines) width = std::max(width, GlTextPainter::Width(ctx_.fonts, l, size, 1.0f, false));
  const float height = lineHeight * static_cast<float>(b.lines.size());
  const float top = static_cast<float>(sh) - pad;
  b.fontSize = size;
  b.lineHeight = lineHeight;
  b.rect = Rect(pad * 2, top - height - pad, width + 1, height);
  b.color = Color(1.0f, 1.0f, 0.85f, 1.0f);
  std::vector<GlVertex> box;
  // Gives Cell the one member it needs, At, for an upright box in pixels.
  struct Flat {
    Vector3 At(float s, float t) const { return Vector3(x + w * s, y + h * t, 0); }
    float x, y, w, h;
  } bq{pad, top - height - pad * 2, width + pad * 2, height + pad * 2};
  Cell(box, bq, 0, 0, 1, 1, 0, 0, 1, 1, Color(0, 0, 0, 0.55f));
  const Matrix4x4 ortho = PixelOrtho(static_cast<float>(sw), static_cast<float>(sh));
  ctx_.ApplyBlend(BlendMode::Alpha);
  ctx_.UseStream(ortho, ctx_.textures.white(), false);
  // Drawn before the text so that the glyphs blend over it; a separate draw is needed because the
  // textures differ.
  ctx_.stream.Draw(box);
  std::vector<GlVertex> verts;
  GlTextPainter::Build(ctx_.fonts, b, 1.0f, [](float x, float y) { return Vector3(x, y, 0); }, verts);
  if (verts.empty()) return;
  GLuint atlas = ctx_.fonts.Bind();
  ctx_.UseStream(ortho, atlas, true);
  ctx_.stream.Draw(verts);
}

// Accepts separate triangles or quads and ignores other modes. Vertices left over after the last
// whole primitive are not drawn.
void GlUiRenderer::DrawImmediate(const std::vector<ImmediateVertex>& vertices, int mode, const Matrix4x4& mvp,
                                 const Material* material, int sw, int sh) {
  if (mode != ImmediateContext::kTriangles && mode != ImmediateContext::kQuads) return;
  Color tint = material ? material->color() : Color::white;
  Vector2 scale = material ? material->mainTextureScale() : Vector2(1, 1);
  Vector2 offset = material ? material->mainTextureOffset() : Vector2();
  auto convert = [&](const ImmediateVertex& v) {
    // The material's tiling moves only the sampling coordinate; the raw one is passed on as the
    // local position.
    return GlVertex{v.position, Vector2(v.uv.x * scale.x + offset.x, v.uv.y * scale.y + offset.y), v.color * tint, v.uv};
  };
  std::vector<GlVertex> verts;
  const std::size_t step = mode == ImmediateContext::kQuads ? 4 : 3;
  // Adding the step avoids an unsigned subtraction that would wrap on short lists. Ten vertices as
  // quads give two quads and leave two over.
  for (std::size_t i = 0; i + step <= vertices.size(); i += step) {
    verts.push_back(convert(vertices[i]));
    verts.push_back(convert(vertices[i + 1]));
    verts.push_back(convert(vertices[i + 2]));
    // A quad 0 1 2 3 is split along its 0-2 diagonal into 0 1 2 and 0 2 3.
    if (step == 4) {
      verts.push_back(convert(vertices[i]));
      verts.push_back(convert(vertices[i + 2]));
      verts.push_back(convert(vertices[i + 3]));
    }
  }
  if (verts.empty()) return;
  GlApi& gl = ctx_.gl;
  gl.Viewport(0, 0, sw, sh);
  gl.Disable(GL_DEPTH_TEST);
  gl.Disable(GL_SCISSOR_TEST);
  ctx_.ApplyBlend(material ? material->blendMode : BlendMode::Alpha, material ? material->colorMask : static_cast<std::uint8_t>(ColorWriteAll));
  ctx_.UseStream(mvp, ctx_.textures.Get(material ? material->mainTexture() : nullptr), false);
  ctx_.stream.Draw(verts);
  // Goes back to alpha blending so the material's mode does not carry over into the next draw.
  ctx_.ApplyBlend(BlendMode::Alpha);
}

}  // namespace engine
