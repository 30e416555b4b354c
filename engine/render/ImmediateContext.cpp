/*
 * Collects the vertices of a Begin/End block and draws them under the current matrices and
 * material. Begin opens the block, AddVertex stamps each point with the colour and texture
 * coordinate set at that moment, and End closes it. With no target the block goes to the render
 * device; otherwise its corners are turned into pixels here and rasterised as triangles.
 * Max-blended blocks are also remembered, so that an identical repeat can be skipped.
 */
#include "engine/render/ImmediateContext.h"

#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SoftwareRasterizer.h"

namespace engine {

namespace {
// Maps l..r and b..t onto -1..1. With l = 0 and r = 200 the scale is 0.01 and the offset -1, so x
// = 50 lands at -0.5. An empty range would divide by zero, so it yields a default matrix instead.
Matrix4x4 Ortho2D(float l, float r, float b, float t) {
  Matrix4x4 m;
  if (r == l || t == b) return m;
  m(0, 0) = 2.0f / (r - l);
  m(1, 1) = 2.0f / (t - b);
  m(0, 3) = -(r + l) / (r - l);
  m(1, 3) = -(t + b) / (t - b);
  return m;
}

// Bit for bit: a value that only compares equal (0 and -0) could still round differently.
static_assert(sizeof(ImmediateVertex) == 9 * sizeof(float), "vertices are compared as bytes");

template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

// Saves copies of both matrices; the current ones stay in force until something loads others.
void ImmediateContext::PushMatrix() { stack_.push_back({projection_, modelview_}); }

void ImmediateContext::PopMatrix() {
  // An unmatched pop leaves the current matrices as they are.
  if (stack_.empty()) {
    Log::Error("GL.PopMatrix without a matching PushMatrix");
    return;
  }
  projection_ = stack_.back().projection;
  modelview_ = stack_.back().modelview;
  stack_.pop_back();
}

void ImmediateContext::LoadOrtho() {
  projection_ = Ortho2D(0, 1, 0, 1);
  modelview_ = Matrix4x4::identity;
}

void ImmediateContext::LoadPixelMatrix(float left, float right, float bottom, float top) {
  projection_ = Ortho2D(left, right, bottom, top);
  modelview_ = Matrix4x4::identity;
}

void ImmediateContext::SetMaterial(Material* material, int pass) {
  material_ = material;
  pass_ = pass;
}

void ImmediateContext::Begin(int mode) {
  // Another mode still opens the block: its vertices are gathered, then End drops them undrawn.
  if (mode != kTriangles && mode != kQuads) {
    Log::Warning("GL.Begin: only triangles and quads are drawn");
  }
  mode_ = mode;
  vertices_.clear();
}

void ImmediateContext::AddVertex(const Vector3& p) {
  // Vertices sent outside a block are ignored.
  if (!mode_) return;
  vertices_.push_back({p, uv_, color_});
}

void ImmediateContext::End(RenderTexture* target) {
  // The block is closed and its vertices moved out before any drawing, so drawing that begins a
  // block of its own cannot disturb this one.
  const int mode = mode_;
  mode_ = 0;
  std::vector<ImmediateVertex> verts;
  verts.swap(vertices_);
  // The vertex buffer goes back for the next Begin unless drawing started another batch.
  struct GiveBack {
    std::vector<ImmediateVertex>& verts;
    std::vector<ImmediateVertex>& into;
    ~GiveBack() {
      // Runs on every return path. Vertices already gathered by a newer block are kept; otherwise
      // the emptied buffer returns with its capacity, sparing the next block an allocation.
      if (!into.empty()) return;
      verts.clear();
      into.swap(verts);
    }
  } giveBack{verts, vertices_};
  if (mode != kTriangles && mode != kQuads) return;
  if (!target) {
    RenderSystem::Get().device().DrawImmediateToScreen(verts, mode, projection_ * modelview_, material_.get());
    return;
  }
  RasterState state;
  // Without a material the RasterState defaults apply.
  if (Material* m = material_.get()) {
    state.texture = m->mainTexture();
    state.tint = m->color();
    state.blend = m->blendMode;
    state.colorMask = m->colorMask;
    const Vector4 st = m->mainTextureScaleOffset();
    state.uvScale = Vector2(st.x, st.y);
    state.uvOffset = Vector2(st.z, st.w);
  }
  const Matrix4x4 mvp = projection_ * modelview_;
  const bool max = state.blend == BlendMode::Max;
  // A skipped block leaves lastMax_ as it is, so it can match again next time.
  if (max && SameAsLastMaxBlock(*target, state, mvp, mode, verts)) return;
  const float w = static_cast<float>(target->width()), h = static_cast<float>(target->height());
  auto toPixels = [&](const ImmediateVertex& iv) {
    Vector4 clip = mvp * Vector4(iv.position.x, iv.position.y, iv.position.z, 1.0f);
    // A w of 0 is taken as 1 to avoid dividing by zero. The results below are pixels: x = -0.5 on
    // a target 200 wide gives 50.
    float cw = clip.w != 0.0f ? clip.w : 1.0f;
    RasterVertex rv;
    rv.position = Vector2((clip.x / cw * 0.5f + 0.5f) * w, (clip.y / cw * 0.5f + 0.5f) * h);
    rv.uv = iv.uv;
    rv.color = iv.color;
    return rv;
  };
  const std::size_t step = mode == kQuads ? 4 : 3;
  // An incomplete last shape is dropped: 6 vertices drawn as quads give one quad.
  for (std::size_t i = 0; i + step <= verts.size(); i += step) {
    RasterVertex a = toPixels(verts[i]), b = toPixels(verts[i + 1]), c = toPixels(verts[i + 2]);
    SoftwareRasterizer::DrawTriangle(*target, a, b, c, state);
    if (mode == kQuads) {
      RasterVertex d = toPixels(verts[i + 3]);
      // A quad is split along its a-c diagonal, so its corners must come in order around the edge.
      SoftwareRasterizer::DrawTriangle(*target, a, c, d, state);
    }
  }
  if (!max) return;
  lastMax_.target = target;
  // Read after the triangles are drawn, so that changes they made themselves do not count against
  // a repeat.
  lastMax_.targetVersion = target->version();
  lastMax_.texture = state.texture;
  lastMax_.textureVersion = state.texture ? state.texture->version() : 0;
  lastMax_.filter = state.texture ? state.texture->filterMode : FilterMode::Point;
  lastMax_.wrap = state.texture ? state.texture->wrapMode : TextureWrapMode::Clamp;
  lastMax_.state = state;
  lastMax_.mvp = mvp;
  lastMax_.mode = mode;
  lastMax_.vertices.assign(verts.begin(), verts.end());
}

// Cheap checks come first, the vertices last. The blend mode is not compared because End asks only
// for Max blocks and records only those. A mismatch merely costs a redraw, whereas any new input
// that affects pixels must be added here, or stale results would be kept.
bool ImmediateContext::SameAsLastMaxBlock(const RenderTexture& target, const RasterState& state, const Matrix4x4& mvp,
                                          int mode, const std::vector<ImmediateVertex>& verts) const {
  const MaxBlock& last = lastMax_;
  if (last.target.get() != &target || last.targetVersion != target.version() || mode != last.mode) return false;
  if (last.texture.get() != state.texture || last.state.texture != state.texture) return false;
  if (const Texture* t = state.texture;
      t && (t->version() != last.textureVersion || t->filterMode != last.filter || t->wrapMode != last.wrap))
    return false;
  if (!SameBits(state.tint, last.state.tint) || state.colorMask != last.state.colorMask ||
      !SameBits(state.uvScale, last.state.uvScale) || !SameBits(state.uvOffset, last.state.uvOffset) ||
      !SameBits(mvp, last.mvp) || verts.size() != last.vertices.size())
    return false;
  // Sizes are known to be equal by now; the empty case avoids handing memcmp null pointers.
  return verts.empty() || std::memcmp(verts.data(), last.vertices.data(), verts.size() * sizeof(ImmediateVertex)) == 0;
}

}  // namespace engine
