#include "engine/render/ImmediateContext.h"

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SoftwareRasterizer.h"

namespace engine {

namespace {
Matrix4x4 Ortho2D(float l, float r, float b, float t) {
  Matrix4x4 m;
  if (r == l || t == b) return m;
  m(0, 0) = 2.0f / (r - l);
  m(1, 1) = 2.0f / (t - b);
  m(0, 3) = -(r + l) / (r - l);
  m(1, 3) = -(t + b) / (t - b);
  return m;
}
}  // namespace

void ImmediateContext::PushMatrix() { stack_.push_back({projection_, modelview_}); }

void ImmediateContext::PopMatrix() {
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
  if (mode != kTriangles && mode != kQuads) {
    Log::Warning("GL.Begin: only triangles and quads are drawn");
  }
  mode_ = mode;
  vertices_.clear();
}

void ImmediateContext::AddVertex(const Vector3& p) {
  if (!mode_) return;
  vertices_.push_back({p, uv_, color_});
}

void ImmediateContext::End(RenderTexture* target) {
  const int mode = mode_;
  mode_ = 0;
  std::vector<ImmediateVertex> verts;
  verts.swap(vertices_);
  // The vertex buffer goes back for the next Begin unless drawing started another batch.
  struct GiveBack {
    std::vector<ImmediateVertex>& verts;
    std::vector<ImmediateVertex>& into;
    ~GiveBack() {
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
  if (Material* m = material_.get()) {
    state.texture = m->mainTexture();
    state.tint = m->color();
    state.blend = m->blendMode;
    state.colorMask = m->colorMask;
    state.uvScale = m->mainTextureScale();
    state.uvOffset = m->mainTextureOffset();
  }
  const Matrix4x4 mvp = projection_ * modelview_;
  const float w = static_cast<float>(target->width()), h = static_cast<float>(target->height());
  auto toPixels = [&](const ImmediateVertex& iv) {
    Vector4 clip = mvp * Vector4(iv.position.x, iv.position.y, iv.position.z, 1.0f);
    float cw = clip.w != 0.0f ? clip.w : 1.0f;
    RasterVertex rv;
    rv.position = Vector2((clip.x / cw * 0.5f + 0.5f) * w, (clip.y / cw * 0.5f + 0.5f) * h);
    rv.uv = iv.uv;
    rv.color = iv.color;
    return rv;
  };
  const std::size_t step = mode == kQuads ? 4 : 3;
  for (std::size_t i = 0; i + step <= verts.size(); i += step) {
    RasterVertex a = toPixels(verts[i]), b = toPixels(verts[i + 1]), c = toPixels(verts[i + 2]);
    SoftwareRasterizer::DrawTriangle(*target, a, b, c, state);
    if (mode == kQuads) {
      RasterVertex d = toPixels(verts[i + 3]);
      SoftwareRasterizer::DrawTriangle(*target, a, c, d, state);
    }
  }
}

}  // namespace engine
