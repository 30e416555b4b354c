#include "engine/render/gl/GlSceneRenderer.h"

#include <algorithm>
#include <cmath>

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

constexpr int kParticlesPerSystem = 14;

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

float Hash01(std::uint64_t seed, int i, int salt) {
  std::uint64_t h = seed * 0x9E3779B97F4A7C15ull + static_cast<std::uint64_t>(i) * 0xBF58476D1CE4E5B9ull +
                    static_cast<std::uint64_t>(salt) * 0x94D049BB133111EBull;
  h ^= h >> 31;
  h *= 0xD6E8FEB86659FD93ull;
  h ^= h >> 32;
  return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

}  // namespace

bool GlSceneRenderer::Create() {
  GlApi& gl = ctx_.gl;
  if (!mesh_.Build(gl, "mesh", GlShaders::MeshVertex(), GlShaders::MeshFragment(), {"aPos", "aUv"})) return false;
  if (!shadow_.Build(gl, "shadow", GlShaders::ShadowVertex(), GlShaders::ShadowFragment(), {"aPos"})) return false;
  mu_ = {mesh_.Location("uModel"),     mesh_.Location("uViewProj"), mesh_.Location("uShadowMatrix"),
         mesh_.Location("uMainST"),    mesh_.Location("uColor"),    mesh_.Location("uMainTex"),
         mesh_.Location("uMaskTex"),   mesh_.Location("uShadowMap"), mesh_.Location("uUseMask"),
         mesh_.Location("uShadows"),   mesh_.Location("uLit"),      mesh_.Location("uLightDir"),
         mesh_.Location("uLightColor"), mesh_.Location("uAmbient"), mesh_.Location("uEyeDir"),
         mesh_.Location("uCameraPos"), mesh_.Location("uOrtho"),    mesh_.Location("uAlphaCutoff")};
  su_ = {shadow_.Location("uModel"), shadow_.Location("uLightViewProj")};
  for (int i = 0; i < 6; ++i) {
    primitives_[i] = std::make_unique<GlMesh>();
    primitives_[i]->Upload(gl, PrimitiveMeshes::Build(static_cast<PrimitiveType>(i)));
  }
  return gl.Check("creating the scene renderer");
}

void GlSceneRenderer::Release() {
  for (auto& p : primitives_) p.reset();
  custom_.clear();
  shadowMap_.Release();
  mesh_.Release();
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

GlMesh* GlSceneRenderer::MeshFor(const MeshFilter& filter) {
  if (filter.primitive != PrimitiveType::None) {
    int i = static_cast<int>(filter.primitive);
    return i >= 0 && i < 6 ? primitives_[i].get() : nullptr;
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
    it = custom_.emplace(m, std::move(entry)).first;
  }
  return it->second.buffers->valid() ? it->second.buffers.get() : nullptr;
}

void GlSceneRenderer::Collect(const Camera& camera, DrawList& out) {
  out = DrawList();
  const Matrix4x4 view = camera.worldToCameraMatrix();
  for (Component* c : RenderSystem::Get().drawn(RenderSystem::Drawn::Meshes)) {
    auto* r = static_cast<MeshRenderer*>(c);
    SceneObject& o = r->gameObject();
    if (!r->isActiveAndEnabled() || !InMask(camera, o)) continue;
    auto* filter = o.GetComponent<MeshFilter>();
    if (!filter) continue;
    GlMesh* mesh = MeshFor(*filter);
    if (!mesh) continue;
    DrawList::Item item;
    item.mesh = mesh;
    item.model = Deformed(o, o.transform().localToWorldMatrix());
    Material* m = r->sharedMaterial();
    const MaterialPropertyBlock& block = r->propertyBlock();
    item.color = block.HasColor("_Color") ? block.GetColor("_Color") : (m ? m->color() : Color::white);
    item.mainTexture = block.HasTexture("_MainTex") ? block.GetTexture("_MainTex") : (m ? m->mainTexture() : nullptr);
    if (m) {
      Vector2 s = m->mainTextureScale(), off = m->mainTextureOffset();
      item.mainST = Vector4(s.x, s.y, off.x, off.y);
    }
    if (block.HasVector("_MainTex_ST")) item.mainST = block.GetVector("_MainTex_ST");
    item.mask = block.HasTexture("_MaskTex") ? block.GetTexture("_MaskTex") : (m ? m->GetTexture("_MaskTex") : nullptr);
    const std::string shader = m ? m->shader() : std::string();
    item.lit = !Contains(shader, "Unlit");
    // Blended: from the transparent queue on, a see-through colour, a transparent shader, or a mask.
    bool blended = (m && m->renderQueue >= 2500) || item.color.a < 0.999f || Contains(shader, "Transparent") ||
                   Contains(shader, "Fade") || item.mask != nullptr;
    item.queue = m ? m->renderQueue : 2000;
    item.viewDepth = view.MultiplyPoint3x4(item.model.GetPosition()).z;
    (blended ? out.blended : out.opaque).push_back(item);
  }
  CollectSprites(camera, view, out);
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

void GlSceneRenderer::CollectSprites(const Camera& camera, const Matrix4x4& view, DrawList& out) {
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
    out.blended.push_back(item);
  }
}

Matrix4x4 GlSceneRenderer::ShadowMatrix(const Camera& camera) const {
  // A sphere around the near part of the view, seen along the light: stable under camera turns.
  const float nearZ = camera.nearClipPlane;
  const float farZ = std::max(nearZ + 0.1f, std::min(camera.farClipPlane, light_.shadowDistance));
  Vector3 corners[8];
  Vector3 centre;
  for (int i = 0; i < 8; ++i) {
    corners[i] = camera.ViewportToWorldPoint(
        Vector3(static_cast<float>(i & 1), static_cast<float>((i >> 1) & 1), (i & 4) ? farZ : nearZ));
    centre += corners[i] / 8.0f;
  }
  float radius = 0;
  for (auto& c : corners) radius = std::max(radius, (c - centre).magnitude());
  radius = std::max(radius, 1.0f);
  Vector3 dir = light_.direction.normalized();
  if (dir.sqrMagnitude() < 0.5f) dir = Vector3(0, -1, 0);
  Vector3 up = std::fabs(dir.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
  const float back = radius + 60.0f;  // casters between the light and the view still count
  Matrix4x4 lightView = Matrix4x4::LookAt(centre - dir * back, centre, up).inverse();
  // Snap the centre to whole texels so shadows do not crawl as the camera moves.
  Vector3 c = lightView.MultiplyPoint3x4(centre);
  const float texel = 2.0f * radius / static_cast<float>(light_.shadowMapSize);
  c.x = std::floor(c.x / texel) * texel;
  c.y = std::floor(c.y / texel) * texel;
  Matrix4x4 proj = Matrix4x4::Ortho(c.x - radius, c.x + radius, c.y - radius, c.y + radius, 0.05f, back + radius);
  return proj * lightView;
}

void GlSceneRenderer::DrawShadowMap(const DrawList& list, const Matrix4x4& lightViewProj) {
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
  for (const auto& item : list.opaque) {
    if (!item.lit) continue;
    shadow_.SetAt(su_.model, item.model);
    item.mesh->Draw();
  }
  gl.Disable(GL_POLYGON_OFFSET_FILL);
}

void GlSceneRenderer::Draw(const Camera& camera, const DrawList& list, GlRenderTarget& target, const Rect& viewport,
                           bool shadows) {
  GlApi& gl = ctx_.gl;
  const Matrix4x4 view = camera.worldToCameraMatrix();
  const Matrix4x4 viewProj = camera.projectionMatrix() * view;
  Matrix4x4 shadowMatrix = Matrix4x4::zero;
  bool useShadows = shadows && light_.shadows && !list.opaque.empty();
  if (useShadows) {
    shadowMatrix = ShadowMatrix(camera);
    DrawShadowMap(list, shadowMatrix);
    useShadows = shadowMap_.valid();
    target.Bind();
    gl.Viewport(static_cast<GLint>(viewport.x), static_cast<GLint>(viewport.y), static_cast<GLsizei>(viewport.width),
                static_cast<GLsizei>(viewport.height));
  }

  gl.Enable(GL_DEPTH_TEST);
  gl.DepthFunc(GL_LEQUAL);
  gl.Disable(GL_CULL_FACE);
  mesh_.Use();
  mesh_.SetAt(mu_.viewProj, viewProj);
  mesh_.SetAt(mu_.shadowMatrix, shadowMatrix);
  mesh_.SetAt(mu_.mainTex, 0);
  mesh_.SetAt(mu_.maskTex, 1);
  mesh_.SetAt(mu_.shadowMap, 2);
  mesh_.SetAt(mu_.shadows, useShadows ? 1 : 0);
  Vector3 l = (-light_.direction).normalized();
  mesh_.SetAt(mu_.lightDir, l.x, l.y, l.z);
  mesh_.SetAt(mu_.lightColor, light_.color.r, light_.color.g, light_.color.b);
  mesh_.SetAt(mu_.ambient, light_.ambient.r, light_.ambient.g, light_.ambient.b);
  Vector3 eye = camera.transform().position(), fwd = camera.transform().forward();
  mesh_.SetAt(mu_.cameraPos, eye.x, eye.y, eye.z);
  mesh_.SetAt(mu_.eyeDir, fwd.x, fwd.y, fwd.z);
  mesh_.SetAt(mu_.ortho, camera.orthographic ? 1 : 0);
  gl.ActiveTexture(GL_TEXTURE2);
  gl.BindTexture(GL_TEXTURE_2D, useShadows ? shadowMap_.depthTexture() : 0);

  auto drawItem = [&](const DrawList::Item& item) {
    mesh_.SetAt(mu_.model, item.model);
    mesh_.SetAt(mu_.color, item.color.r, item.color.g, item.color.b, item.color.a);
    mesh_.SetAt(mu_.mainST, item.mainST.x, item.mainST.y, item.mainST.z, item.mainST.w);
    mesh_.SetAt(mu_.lit, item.lit ? 1 : 0);
    mesh_.SetAt(mu_.useMask, item.mask ? (item.maskHides ? 2 : 1) : 0);
    gl.ActiveTexture(GL_TEXTURE1);
    gl.BindTexture(GL_TEXTURE_2D, ctx_.textures.Get(item.mask));
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindTexture(GL_TEXTURE_2D, item.sprite ? ctx_.textures.GetSprite(*item.sprite, 256, 256)
                                              : ctx_.textures.Get(item.mainTexture));
    item.mesh->Draw();
  };

  // Opaque: textured pixels with almost no alpha are cut out rather than drawn black.
  ctx_.ApplyBlend(BlendMode::Opaque);
  gl.DepthMask(GL_TRUE);
  mesh_.SetAt(mu_.alphaCutoff, 0.02f);
  for (const auto& item : list.opaque) drawItem(item);

  ctx_.ApplyBlend(BlendMode::Alpha);
  gl.DepthMask(GL_FALSE);
  mesh_.SetAt(mu_.alphaCutoff, 0.0f);
  // The overlay on a floor lies in its plane: the offset keeps it in front of it.
  gl.Enable(GL_POLYGON_OFFSET_FILL);
  gl.PolygonOffset(-1.0f, -2.0f);
  for (const auto& item : list.blended) drawItem(item);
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
  ctx_.streamProgram.Set("uRound", 1);
  ctx_.stream.Draw(verts);
}

}  // namespace engine
