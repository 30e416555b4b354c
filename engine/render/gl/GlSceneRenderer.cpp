#include "engine/render/gl/GlSceneRenderer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <tuple>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshDeformer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/GlShaders.h"
#include "engine/render/gl/GlVertexStream.h"
#include "engine/render/gl/PrimitiveMeshes.h"

namespace engine {

namespace {

using DrawListItem = GlSceneRenderer::DrawList::Item;

constexpr int kParticlesPerSystem = 14;
constexpr float kAlphaCutoff = 0.02f;
constexpr std::size_t kRememberedLooks = 32;

bool InMask(const Camera& camera, const SceneObject& o) {
  const int layer = o.layer();
  return layer >= 0 && layer < 32 && (static_cast<unsigned>(camera.cullingMask) & (1u << layer)) != 0;
}

bool Contains(const std::string& s, const char* word) { return s.find(word) != std::string::npos; }

// The object's enabled deformer places its mesh; without one the mesh sits where it is.
Matrix4x4 Deformed(const SceneObject& o, const Matrix4x4& model) {
  auto* deformer = o.GetComponent<MeshDeformer>();
  if (!deformer || !deformer->isActiveAndEnabled()) return model;
  return deformer->DeformModel(model);
}

using Frustum = GlSceneRenderer::Frustum;

Frustum FrustumOf(const Matrix4x4& m) {
  const float* d = m.data();
  auto row = [&](int r, float* out) {
    for (int c = 0; c < 4; ++c) out[c] = d[c * 4 + r];
  };
  float r[4][4];
  for (int i = 0; i < 4; ++i) row(i, r[i]);
  Frustum f{};
  for (int i = 0; i < 3; ++i) {
    for (int c = 0; c < 4; ++c) {
      f.planes[i * 2][c] = r[3][c] + r[i][c];
      f.planes[i * 2 + 1][c] = r[3][c] - r[i][c];
    }
  }
  for (auto& p : f.planes) {
    float len = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
    if (len > 1e-12f)
      for (float& v : p) v /= len;
  }
  return f;
}

bool Overlaps(const Frustum& f, const Vector3& c, float radius) {
  if (radius < 0) return true;
  for (const auto& p : f.planes)
    if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] < -radius) return false;
  return true;
}

// The determinant of the matrix's linear part: negative for a mirroring one.
float Det3(const Matrix4x4& m) {
  const float* d = m.data();
  return d[0] * (d[5] * d[10] - d[9] * d[6]) - d[4] * (d[1] * d[10] - d[9] * d[2]) + d[8] * (d[1] * d[6] - d[5] * d[2]);
}

// A sphere holding the mesh as the model matrix places it.
void SetBounds(DrawListItem& item) {
  const float* m = item.model.data();
  const Vector3 x(m[0], m[1], m[2]), y(m[4], m[5], m[6]), z(m[8], m[9], m[10]);
  float stretch = std::max({x.sqrMagnitude(), y.sqrMagnitude(), z.sqrMagnitude()});
  // Sheared axes can stretch a direction beyond the longest axis: take the sum then.
  const float skew = std::fabs(Vector3::Dot(x, y)) + std::fabs(Vector3::Dot(y, z)) + std::fabs(Vector3::Dot(x, z));
  if (skew > 1e-4f * stretch) stretch = x.sqrMagnitude() + y.sqrMagnitude() + z.sqrMagnitude();
  item.centre = item.model.MultiplyPoint3x4(item.mesh->boundsCentre());
  item.radius = item.mesh->boundsRadius() * std::sqrt(stretch);
  item.mirrored = Det3(item.model) < 0;
  if (!std::isfinite(item.radius) || !std::isfinite(item.centre.sqrMagnitude())) item.radius = -1;
}

template <class T>
std::uint32_t Bits(T v) {
  return std::bit_cast<std::uint32_t>(v);
}

// Items drawn with the same state can share one instanced draw.
auto StateKey(const DrawListItem& i) {
  return std::make_tuple(i.mesh, i.mirrored, i.mainTexture, i.sprite, i.mask, i.maskHides, i.lit, Bits(i.mainST.x),
                         Bits(i.mainST.y), Bits(i.mainST.z), Bits(i.mainST.w));
}

float Hash01(std::uint64_t seed, int i, int salt) {
  std::uint64_t h = seed * 0x9E3779B97F4A7C15ull + static_cast<std::uint64_t>(i) * 0xBF58476D1CE4E5B9ull +
                    static_cast<std::uint64_t>(salt) * 0x94D049BB133111EBull;
  h ^= h >> 31;
  h *= 0xD6E8FEB86659FD93ull;
  h ^= h >> 32;
  return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

}  // namespace

namespace {
const std::vector<std::string> kAttributes = {"aPos", "aUv", "iModel0", "iModel1", "iModel2", "iModel3", "iColor"};
}  // namespace

GlSceneRenderer::MeshProgram* GlSceneRenderer::ProgramFor(int features) {
  MeshProgram& m = meshes_[features & (GlShaders::kMeshFeatures - 1)];
  if (!m.tried) {
    m.tried = true;
    const std::string fragment = GlShaders::MeshFragment(features);
    const std::string name = "mesh " + std::to_string(features);
    if (m.program.Build(ctx_.gl, name.c_str(), GlShaders::MeshVertex(), fragment.c_str(), kAttributes)) {
      GlProgram& p = m.program;
      m.viewProj = p.Location("uViewProj");
      m.shadowMatrix = p.Location("uShadowMatrix");
      m.mainST = p.Location("uMainST");
      m.mainTex = p.Location("uMainTex");
      m.maskTex = p.Location("uMaskTex");
      m.shadowMap = p.Location("uShadowMap");
      m.useMask = p.Location("uUseMask");
      m.lightDir = p.Location("uLightDir");
      m.lightColor = p.Location("uLightColor");
      m.ambient = p.Location("uAmbient");
      m.eyeDir = p.Location("uEyeDir");
      m.cameraPos = p.Location("uCameraPos");
      m.ortho = p.Location("uOrtho");
      m.alphaCutoff = p.Location("uAlphaCutoff");
      m.viewOf = 0;
    }
  }
  if (!m.program.valid()) return nullptr;
  GlProgram& p = m.program;
  p.Use();
  if (m.viewOf != view_.serial) {
    m.viewOf = view_.serial;
    const Vector3 l = (-light_.direction).normalized();
    p.SetAt(m.viewProj, view_.viewProj);
    p.SetAt(m.shadowMatrix, view_.shadowMatrix);
    p.SetAt(m.mainTex, 0);
    p.SetAt(m.maskTex, 1);
    p.SetAt(m.shadowMap, 2);
    p.SetAt(m.lightDir, l.x, l.y, l.z);
    p.SetAt(m.lightColor, light_.color.r, light_.color.g, light_.color.b);
    p.SetAt(m.ambient, light_.ambient.r, light_.ambient.g, light_.ambient.b);
    p.SetAt(m.cameraPos, view_.eye.x, view_.eye.y, view_.eye.z);
    p.SetAt(m.eyeDir, view_.forward.x, view_.forward.y, view_.forward.z);
    p.SetAt(m.ortho, view_.orthographic ? 1 : 0);
    // Textured pixels with almost no alpha are cut out rather than drawn black.
    p.SetAt(m.alphaCutoff, kAlphaCutoff);
  }
  return &m;
}

bool GlSceneRenderer::Create() {
  GlApi& gl = ctx_.gl;
  // The common programs now, so that a context that cannot build them is known at once.
  for (int f : {GlShaders::kLit | GlShaders::kShadowed, 0})
    if (!ProgramFor(f)) return false;
  if (!shadow_.Build(gl, "shadow", GlShaders::ShadowVertex(), GlShaders::ShadowFragment(), kAttributes)) return false;
  su_ = {shadow_.Location("uLightViewProj")};
  gl.GenBuffers(1, &instanceBuffer_);
  for (int i = 0; i < 6; ++i) {
    primitives_[i] = std::make_unique<GlMesh>();
    primitives_[i]->Upload(gl, PrimitiveMeshes::Build(static_cast<PrimitiveType>(i)));
  }
  return gl.Check("creating the scene renderer");
}

void GlSceneRenderer::Release() {
  if (instanceBuffer_) ctx_.gl.DeleteBuffers(1, &instanceBuffer_);
  instanceBuffer_ = 0;
  instanceCapacity_ = 0;
  for (auto& p : primitives_) p.reset();
  custom_.clear();
  shadowMap_.Release();
  for (auto& p : meshes_) {
    p.program.Release();
    p.tried = false;
  }
  shadow_.Release();
}

void GlSceneRenderer::Sweep() {
  for (auto it = custom_.begin(); it != custom_.end();) {
    if (it->second.source.expired())
      it = custom_.erase(it);
    else
      ++it;
  }
}

GlMesh* GlSceneRenderer::MeshFor(const MeshFilter& filter, GlMesh*& caster) {
  caster = nullptr;
  if (filter.primitive != PrimitiveType::None) {
    int i = static_cast<int>(filter.primitive);
    caster = i >= 0 && i < 6 ? primitives_[i].get() : nullptr;
    return caster;
  }
  const Mesh* m = filter.mesh.get();
  if (!m) return nullptr;
  auto it = custom_.find(m);
  // A new mesh may reuse the address of one that is gone.
  if (it != custom_.end() && it->second.source.lock() != filter.mesh) {
    custom_.erase(it);
    it = custom_.end();
  }
  if (it == custom_.end()) {
    CustomMesh entry;
    entry.source = filter.mesh;
    entry.buffers = std::make_unique<GlMesh>();
    entry.buffers->Upload(ctx_.gl, *m);
    if (m->shadowCaster) {
      entry.caster = std::make_unique<GlMesh>();
      if (!entry.caster->Upload(ctx_.gl, *m->shadowCaster)) entry.caster.reset();
    }
    it = custom_.emplace(m, std::move(entry)).first;
  }
  CustomMesh& e = it->second;
  if (!e.buffers->valid()) return nullptr;
  caster = e.caster ? e.caster.get() : e.buffers.get();
  return e.buffers.get();
}

GlSceneRenderer::MaterialLook GlSceneRenderer::LookOf(const Material* m) {
  for (const auto& [material, look] : looks_)
    if (material == m) return look;
  MaterialLook look;
  if (m) {
    look.color = m->color();
    look.mainTexture = m->mainTexture();
    const Vector2 s = m->mainTextureScale(), off = m->mainTextureOffset();
    look.mainST = Vector4(s.x, s.y, off.x, off.y);
    look.mask = m->GetTexture("_MaskTex");
    const std::string& shader = m->shader();
    look.lit = !Contains(shader, "Unlit");
    look.blendedShader = m->renderQueue >= 2500 || Contains(shader, "Transparent") || Contains(shader, "Fade");
    look.queue = m->renderQueue;
  }
  // A level with very many materials reads the rest each time rather than searching a long list.
  if (looks_.size() < kRememberedLooks) looks_.emplace_back(m, look);
  return look;
}

void GlSceneRenderer::Collect(const Camera& camera, DrawList& out) {
  out.opaque.clear();
  out.blended.clear();
  out.particles.clear();
  // Nothing changes a material while the list is gathered: each is read once.
  looks_.clear();
  const Matrix4x4 view = camera.worldToCameraMatrix();
  const Frustum frustum = FrustumOf(camera.projectionMatrix() * view);
  // Outside both the view and the light's box around it, a mesh is neither seen nor casts into
  // the view: it is dropped before its look is read.
  const Frustum shadowBox = FrustumOf(ShadowMatrix(camera));
  for (Component* c : RenderSystem::Get().drawn(RenderSystem::Drawn::Meshes)) {
    auto* r = static_cast<MeshRenderer*>(c);
    SceneObject& o = r->gameObject();
    if (!r->isActiveAndEnabled() || !InMask(camera, o)) continue;
    auto* filter = o.GetComponent<MeshFilter>();
    if (!filter) continue;
    GlMesh* caster = nullptr;
    GlMesh* mesh = MeshFor(*filter, caster);
    if (!mesh) continue;
    DrawList::Item item;
    item.mesh = mesh;
    item.model = Deformed(o, o.transform().localToWorldMatrix());
    SetBounds(item);
    item.visible = Overlaps(frustum, item.centre, item.radius);
    if (!item.visible && !(light_.shadows && r->castShadows() && Overlaps(shadowBox, item.centre, item.radius)))
      continue;
    const MaterialLook look = LookOf(r->sharedMaterial());
    item.color = look.color;
    item.mainTexture = look.mainTexture;
    item.mainST = look.mainST;
    item.mask = look.mask;
    const MaterialPropertyBlock& block = r->propertyBlock();
    if (!block.isEmpty()) {
      if (const Vector4* c = block.FindVector("_Color")) item.color = Color(*c);
      if (block.HasTexture("_MainTex")) item.mainTexture = block.GetTexture("_MainTex");
      if (const Vector4* st = block.FindVector("_MainTex_ST")) item.mainST = *st;
      if (block.HasTexture("_MaskTex")) item.mask = block.GetTexture("_MaskTex");
    }
    item.lit = look.lit;
    // Blended: from the transparent queue on, a see-through colour, a transparent shader, or a mask.
    const bool blended = look.blendedShader || item.color.a < 0.999f || item.mask != nullptr;
    item.queue = look.queue;
    item.viewDepth = view.MultiplyPoint3x4(item.model.GetPosition()).z;
    if (!blended && item.lit && r->castShadows()) item.caster = caster;
    // Out of view, only an opaque lit mesh still matters: it may cast a shadow into the view.
    if (!item.visible && !item.caster) continue;
    (blended ? out.blended : out.opaque).push_back(item);
  }
  CollectSprites(camera, view, frustum, out);
  std::stable_sort(out.blended.begin(), out.blended.end(), [](const DrawList::Item& a, const DrawList::Item& b) {
    return a.queue != b.queue ? a.queue < b.queue : a.viewDepth > b.viewDepth;
  });

  for (Component* c : RenderSystem::Get().drawn(RenderSystem::Drawn::Particles)) {
    auto* p = static_cast<ParticleSystem*>(c);
    SceneObject& o = p->gameObject();
    if (!o.activeInHierarchy() || !InMask(camera, o) || !p->isPlaying()) continue;
    DrawList::Particles ps;
    ps.origin = o.transform().position();
    Vector3 scale = o.transform().lossyScale();
    ps.size = 0.25f * std::max(0.05f, (std::fabs(scale.x) + std::fabs(scale.y) + std::fabs(scale.z)) / 3.0f);
    if (auto* r = o.GetComponent<Renderer>())
      if (Material* m = r->sharedMaterial()) ps.color = m->color();
    ps.time = p->time();
    ps.duration = std::clamp(p->main.duration, 0.3f, 2.0f);
    ps.seed = p->InstanceId();
    out.particles.push_back(ps);
  }
}

void GlSceneRenderer::CollectSprites(const Camera& camera, const Matrix4x4& view, const Frustum& frustum,
                                     DrawList& out) {
  GlMesh* quad = primitives_[static_cast<int>(PrimitiveType::Quad)].get();
  if (!quad) return;
  for (Component* drawn : RenderSystem::Get().drawn(RenderSystem::Drawn::Sprites)) {
    auto* r = static_cast<SpriteRenderer*>(drawn);
    SceneObject& o = r->gameObject();
    if (!r->isActiveAndEnabled() || !InMask(camera, o) || !r->sprite()) continue;
    const Rect rect = r->localRect();
    if (rect.width <= 0 || rect.height <= 0) continue;
    DrawList::Item item;
    item.mesh = quad;
    // The unit quad is centred on its origin: move it onto the sprite's rectangle.
    const Vector2 c = rect.center();
    item.model = o.transform().localToWorldMatrix() * Matrix4x4::Translate(Vector3(c.x, c.y, 0)) *
                 Matrix4x4::Scale(Vector3(rect.width, rect.height, 1));
    item.color = r->tint();
    item.mainTexture = r->texture();
    if (!item.mainTexture) item.sprite = r->sprite();
    item.mainST = r->textureST();
    item.mask = r->mask();
    item.maskHides = true;
    item.lit = false;
    const Material* m = r->sharedMaterial();
    item.queue = m ? m->renderQueue : 3000;
    item.viewDepth = view.MultiplyPoint3x4(item.model.GetPosition()).z;
    SetBounds(item);
    if (!Overlaps(frustum, item.centre, item.radius)) continue;
    out.blended.push_back(item);
  }
}

Matrix4x4 GlSceneRenderer::ShadowMatrix(const Camera& camera) const {
  // The part of the near view where shadows can fall: the view's frustum up to the shadow
  // distance, cut to the layer from the ground up to the receivers' height. The light's box is
  // fitted around that, reaching back toward the light for the casters above it.
  const float nearZ = camera.nearClipPlane;
  const float farZ = std::max(nearZ + 0.1f, std::min(camera.farClipPlane, light_.shadowDistance));
  Vector3 corners[8];
  for (int i = 0; i < 8; ++i)
    corners[i] = camera.ViewportToWorldPoint(
        Vector3(static_cast<float>(i & 1), static_cast<float>((i >> 1) & 1), (i & 4) ? farZ : nearZ));
  const float low = light_.groundHeight, high = light_.groundHeight + light_.receiverHeight;
  Vector3 points[24];
  int n = 0;
  for (int i = 0; i < 8; ++i) {
    for (int bit : {1, 2, 4}) {
      const int j = i | bit;
      if (j == i) continue;
      // The stretch of the frustum's edge i-j inside the layer.
      const Vector3 a = corners[i], d = corners[j] - corners[i];
      float t0 = 0, t1 = 1;
      if (std::fabs(d.y) < 1e-6f) {
        if (a.y < low || a.y > high) continue;
      } else {
        float ta = (low - a.y) / d.y, tb = (high - a.y) / d.y;
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) continue;
      }
      points[n++] = a + d * t0;
      points[n++] = a + d * t1;
    }
  }
  // Nothing of the view lies in the layer: fit the whole near view.
  if (n == 0) {
    std::copy(corners, corners + 8, points);
    n = 8;
  }
  Vector3 centre;
  for (int i = 0; i < n; ++i) centre += points[i] / static_cast<float>(n);
  Vector3 dir = light_.direction.normalized();
  if (dir.sqrMagnitude() < 0.5f) dir = Vector3(0, -1, 0);
  const Vector3 up = std::fabs(dir.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
  float reach = 0;
  for (int i = 0; i < n; ++i) reach = std::max(reach, (points[i] - centre).magnitude());
  const float back = reach + 60.0f;  // casters between the light and the view still count
  const Vector3 eye = centre - dir * back;
  const Matrix4x4 lightView = Matrix4x4::LookAt(eye, centre, up).inverse();
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f, z1 = 0;
  for (int i = 0; i < n; ++i) {
    const Vector3 p = lightView.MultiplyPoint3x4(points[i]);
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
    z1 = std::max(z1, Vector3::Dot(points[i] - eye, dir));
  }
  // Sizes in whole metres and corners on whole texels, so that shadows do not crawl as the
  // camera moves; a margin for the filter's reach.
  const float size = static_cast<float>(std::max(1, light_.shadowMapSize));
  const float w = std::ceil(x1 - x0 + 1.0f), h = std::ceil(y1 - y0 + 1.0f);
  const float tx = w / size, ty = h / size;
  x0 = std::floor((x0 - 0.5f) / tx) * tx;
  y0 = std::floor((y0 - 0.5f) / ty) * ty;
  const Matrix4x4 proj = Matrix4x4::Ortho(x0, x0 + w, y0, y0 + h, 0.05f, z1 + 1.0f);
  return proj * lightView;
}

void GlSceneRenderer::AddBatches(const std::vector<const DrawList::Item*>& items, Pass pass) {
  for (const DrawList::Item* item : items) {
    Batch* last = batches_.empty() ? nullptr : &batches_.back();
    // The shadow pass only needs the shape.
    const bool joins = last && last->pass == pass &&
                       (pass == Pass::Shadow ? last->first->caster == item->caster && last->first->mirrored == item->mirrored
                                            : StateKey(*last->first) == StateKey(*item));
    // Unknown sizes count as large.
    const float reach = item->radius < 0 ? 1e30f : item->radius;
    if (joins) {
      ++last->count;
      last->reach = std::max(last->reach, reach);
    } else {
      Batch b;
      b.first = item;
      b.start = instances_.size();
      b.count = 1;
      b.pass = pass;
      b.reach = reach;
      batches_.push_back(b);
    }
    GlMesh::Instance inst;
    std::copy(item->model.data(), item->model.data() + 16, inst.model);
    inst.color[0] = item->color.r;
    inst.color[1] = item->color.g;
    inst.color[2] = item->color.b;
    inst.color[3] = item->color.a;
    instances_.push_back(inst);
  }
}

void GlSceneRenderer::UploadInstances() {
  GlApi& gl = ctx_.gl;
  gl.BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  const std::size_t bytes = instances_.size() * sizeof(GlMesh::Instance);
  // A fresh store each time, so the driver need not wait for the draws still reading the last one.
  instanceCapacity_ = std::max(instanceCapacity_, bytes);
  gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
  if (bytes) gl.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances_.data());
  gl.BindBuffer(GL_ARRAY_BUFFER, 0);
}

void GlSceneRenderer::DrawShadowMap(const Matrix4x4& lightViewProj) {
  GlApi& gl = ctx_.gl;
  if (!shadowMap_.Ensure(gl, light_.shadowMapSize, light_.shadowMapSize, GlRenderTarget::Kind::DepthOnly)) return;
  shadowMap_.Bind();
  gl.Viewport(0, 0, light_.shadowMapSize, light_.shadowMapSize);
  gl.Disable(GL_SCISSOR_TEST);
  gl.DepthMask(GL_TRUE);
  gl.ClearDepth(1.0);
  gl.Clear(GL_DEPTH_BUFFER_BIT);
  gl.Enable(GL_DEPTH_TEST);
  gl.DepthFunc(GL_LEQUAL);
  gl.Enable(GL_POLYGON_OFFSET_FILL);
  gl.PolygonOffset(2.0f, 4.0f);
  shadow_.Use();
  shadow_.SetAt(su_.lightViewProj, lightViewProj);
  for (const Batch& b : batches_) {
    if (b.pass != Pass::Shadow) continue;
    CullFor(*b.first->caster, b.first->mirrored, shadowSign_);
    b.first->caster->DrawInstanced(instanceBuffer_, b.start, b.count);
  }
  gl.Disable(GL_POLYGON_OFFSET_FILL);
}

bool GlSceneRenderer::CutsOut(const Batch& b) {
  const DrawList::Item& item = *b.first;
  if (item.sprite || !item.mainTexture) return true;
  float alpha = 1;
  for (std::size_t i = b.start; i < b.start + static_cast<std::size_t>(b.count); ++i)
    alpha = std::min(alpha, instances_[i].color[3]);
  return alpha * ctx_.textures.MinAlpha(item.mainTexture) < kAlphaCutoff;
}

void GlSceneRenderer::CullFor(const GlMesh& mesh, bool mirrored, int viewSign) {
  GlApi& gl = ctx_.gl;
  const int want = mesh.winding() * (mirrored ? -1 : 1) * viewSign;
  if (want == cull_) return;
  if (want == 0) {
    gl.Disable(GL_CULL_FACE);
  } else {
    if (cull_ == 0) gl.Enable(GL_CULL_FACE);
    gl.FrontFace(want > 0 ? GL_CW : GL_CCW);
  }
  cull_ = want;
}

void GlSceneRenderer::DrawBatches(Pass pass, bool shadows) {
  GlApi& gl = ctx_.gl;
  for (const Batch& b : batches_) {
    if (b.pass != pass) continue;
    const DrawList::Item& item = *b.first;
    const bool textured = item.mainTexture || item.sprite;
    int features = 0;
    if (textured) features |= GlShaders::kTextured;
    // Only opaque textures can have holes to cut; plain colours never do. The test costs the
    // early depth test, so it is left out where no pixel of the batch can fall under the cutoff.
    if (textured && pass == Pass::Opaque && CutsOut(b)) features |= GlShaders::kCutout;
    if (item.mask) features |= GlShaders::kMasked;
    if (item.lit) features |= GlShaders::kLit;
    if (item.lit && shadows) features |= GlShaders::kShadowed;
    MeshProgram* m = ProgramFor(features);
    if (!m) continue;
    // Through a see-through object its far side shows.
    if (pass == Pass::Opaque) CullFor(*item.mesh, item.mirrored, viewSign_);
    m->program.SetAt(m->mainST, item.mainST.x, item.mainST.y, item.mainST.z, item.mainST.w);
    m->program.SetAt(m->useMask, item.maskHides ? 2 : 1);
    if (item.mask) {
      gl.ActiveTexture(GL_TEXTURE1);
      gl.BindTexture(GL_TEXTURE_2D, ctx_.textures.Get(item.mask));
      gl.ActiveTexture(GL_TEXTURE0);
    }
    if (textured)
      gl.BindTexture(GL_TEXTURE_2D, item.sprite ? ctx_.textures.GetSprite(*item.sprite, 256, 256)
                                                : ctx_.textures.Get(item.mainTexture));
    item.mesh->DrawInstanced(instanceBuffer_, b.start, b.count);
  }
}

void GlSceneRenderer::Draw(const Camera& camera, const DrawList& list, GlRenderTarget& target, const Rect& viewport,
                           bool shadows) {
  GlApi& gl = ctx_.gl;
  const Matrix4x4 view = camera.worldToCameraMatrix();
  const Matrix4x4 viewProj = camera.projectionMatrix() * view;
  Matrix4x4 shadowMatrix = Matrix4x4::zero;
  bool useShadows = shadows && light_.shadows && !list.opaque.empty();

  instances_.clear();
  batches_.clear();
  // Whether the view turns space inside out, as a mirror does (model matrices are looked at per draw).
  viewSign_ = Det3(camera.projectionMatrix()) * Det3(view) < 0 ? -1 : 1;
  cull_ = 0;
  gl.Disable(GL_CULL_FACE);
  if (useShadows) {
    shadowMatrix = ShadowMatrix(camera);
    shadowSign_ = Det3(shadowMatrix) < 0 ? -1 : 1;
    // Only what stands in the light's box can cast into the view.
    const Frustum box = FrustumOf(shadowMatrix);
    sorted_.clear();
    for (const auto& item : list.opaque)
      if (item.caster && Overlaps(box, item.centre, item.radius)) sorted_.push_back(&item);
    std::stable_sort(sorted_.begin(), sorted_.end(),
                     [](const DrawList::Item* a, const DrawList::Item* b) {
                       return std::tie(a->caster, a->mirrored) < std::tie(b->caster, b->mirrored);
                     });
    AddBatches(sorted_, Pass::Shadow);
  }
  // Opaque draws in any order: gather the copies drawn alike.
  sorted_.clear();
  for (const auto& item : list.opaque)
    if (item.visible) sorted_.push_back(&item);
  // Near ones first within a batch, so that what they hide is dropped before it is shaded.
  std::stable_sort(sorted_.begin(), sorted_.end(), [](const DrawList::Item* a, const DrawList::Item* b) {
    const auto ka = StateKey(*a), kb = StateKey(*b);
    return ka != kb ? ka < kb : a->viewDepth < b->viewDepth;
  });
  const std::size_t firstOpaque = batches_.size();
  AddBatches(sorted_, Pass::Opaque);
  // Small things before the large ones they stand on (floors, walls): the hidden parts of those
  // then fail the depth test before they are shaded.
  std::stable_sort(batches_.begin() + static_cast<std::ptrdiff_t>(firstOpaque), batches_.end(),
                   [](const Batch& a, const Batch& b) { return a.reach < b.reach; });
  // Blended ones keep their order; neighbours drawn alike still go together.
  sorted_.clear();
  for (const auto& item : list.blended) sorted_.push_back(&item);
  AddBatches(sorted_, Pass::Blended);
  UploadInstances();

  if (useShadows) {
    DrawShadowMap(shadowMatrix);
    useShadows = shadowMap_.valid();
    target.Bind();
    gl.Viewport(static_cast<GLint>(viewport.x), static_cast<GLint>(viewport.y), static_cast<GLsizei>(viewport.width),
                static_cast<GLsizei>(viewport.height));
  }

  gl.Enable(GL_DEPTH_TEST);
  gl.DepthFunc(GL_LEQUAL);
  gl.Disable(GL_CULL_FACE);
  cull_ = 0;
  ++view_.serial;
  view_.viewProj = viewProj;
  view_.shadowMatrix = shadowMatrix;
  view_.eye = camera.transform().position();
  view_.forward = camera.transform().forward();
  view_.orthographic = camera.orthographic;
  gl.ActiveTexture(GL_TEXTURE2);
  gl.BindTexture(GL_TEXTURE_2D, useShadows ? shadowMap_.depthTexture() : 0);
  gl.ActiveTexture(GL_TEXTURE0);

  // Opaque: textured pixels with almost no alpha are cut out rather than drawn black.
  ctx_.ApplyBlend(BlendMode::Opaque);
  gl.DepthMask(GL_TRUE);
  DrawBatches(Pass::Opaque, useShadows);

  if (cull_ != 0) gl.Disable(GL_CULL_FACE);
  cull_ = 0;
  ctx_.ApplyBlend(BlendMode::Alpha);
  gl.DepthMask(GL_FALSE);
  // The overlay on a floor lies in its plane: the offset keeps it in front of it.
  gl.Enable(GL_POLYGON_OFFSET_FILL);
  gl.PolygonOffset(-1.0f, -2.0f);
  DrawBatches(Pass::Blended, useShadows);
  gl.Disable(GL_POLYGON_OFFSET_FILL);

  gl.ActiveTexture(GL_TEXTURE2);
  gl.BindTexture(GL_TEXTURE_2D, 0);
  gl.ActiveTexture(GL_TEXTURE0);
  DrawParticles(camera, list, viewProj);
  gl.DepthMask(GL_TRUE);
}

void GlSceneRenderer::DrawParticles(const Camera& camera, const DrawList& list, const Matrix4x4& viewProj) {
  if (list.particles.empty()) return;
  const Quaternion q = camera.transform().rotation();
  const Vector3 right = q * Vector3(1, 0, 0), up = q * Vector3(0, 1, 0);
  std::vector<GlVertex> verts;
  for (const auto& ps : list.particles) {
    for (int i = 0; i < kParticlesPerSystem; ++i) {
      // Each particle is a pure function of the effect's clock: no state to keep.
      float phase = std::fmod(ps.time / ps.duration + static_cast<float>(i) / kParticlesPerSystem, 1.0f);
      float a = Hash01(ps.seed, i, 1) * 6.2831853f;
      float spread = 0.3f + 0.7f * Hash01(ps.seed, i, 2);
      float speed = 0.8f + 1.2f * Hash01(ps.seed, i, 3);
      Vector3 dir(std::cos(a) * spread, 1.0f, std::sin(a) * spread);
      float t = phase * ps.duration;
      Vector3 p = ps.origin + dir * (speed * t) + Vector3(0, -1.5f * t * t, 0);
      float s = ps.size * (0.6f + 0.6f * Hash01(ps.seed, i, 4)) * (1.0f - 0.5f * phase);
      Color c = ps.color;
      c.a *= 1.0f - phase;
      Vector3 rx = right * s, uy = up * s;
      GlVertex v[4];
      v[0] = {p - rx - uy, Vector2(0, 0), c, Vector2(0, 0)};
      v[1] = {p - rx + uy, Vector2(0, 1), c, Vector2(0, 1)};
      v[2] = {p + rx + uy, Vector2(1, 1), c, Vector2(1, 1)};
      v[3] = {p + rx - uy, Vector2(1, 0), c, Vector2(1, 0)};
      verts.insert(verts.end(), {v[0], v[1], v[2], v[0], v[2], v[3]});
    }
  }
  GlApi& gl = ctx_.gl;
  gl.Enable(GL_DEPTH_TEST);
  gl.DepthMask(GL_FALSE);
  ctx_.ApplyBlend(BlendMode::Alpha);
  ctx_.UseStream(viewProj, ctx_.textures.white(), false);
  ctx_.streamProgram.SetAt(ctx_.streamUniforms.round, 1);
  ctx_.stream.Draw(verts);
}

}  // namespace engine
