#pragma once
// The 3D part of a camera's picture: mesh renderers seen by the camera's culling mask, opaque ones
// first (flat shaded, lit by one directional light, shadowed through a shadow map fitted to the
// camera's near view), then blended ones and sprites by render queue and back to front, then
// particle billboards. Objects whose mesh bender has an active effect are drawn stretched toward
// the effect. Sprites are unlit quads on their object's plane; a sprite's mask hides it where the
// mask is painted (the floor's dust), a mesh's mask shows it there.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector3.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/gl/GlContext.h"
#include "engine/render/gl/GlMesh.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlRenderTarget.h"

namespace engine {

class Camera;
class MeshRenderer;
class ParticleSystem;
class Sprite;
class Texture;

class GlSceneRenderer {
 public:
  struct Light {
    Vector3 direction = Vector3(-0.35f, -1.0f, 0.45f);  // the way the light travels
    Color color = Color(0.62f, 0.60f, 0.56f, 1.0f);
    Color ambient = Color(0.52f, 0.54f, 0.58f, 1.0f);
    bool shadows = true;
    float shadowDistance = 45.0f;  // metres in front of the camera that get shadows
    int shadowMapSize = 2048;
  };

  // What one camera draws this frame.
  struct DrawList {
    struct Item {
      GlMesh* mesh = nullptr;
      Matrix4x4 model;
      Color color = Color::white;
      const Texture* mainTexture = nullptr;
      Vector4 mainST{1, 1, 0, 0};
      // Generated sprite art when there is no texture.
      const Sprite* sprite = nullptr;
      const Texture* mask = nullptr;
      // The mask hides the object where painted instead of showing it there.
      bool maskHides = false;
      bool lit = true;
      int queue = 2000;
      float viewDepth = 0;
    };
    struct Particles {
      Vector3 origin;
      Color color = Color::white;
      float size = 0.2f;
      float time = 0;
      float duration = 1;
      std::uint64_t seed = 0;
    };
    std::vector<Item> opaque, blended;
    std::vector<Particles> particles;
    bool empty() const { return opaque.empty() && blended.empty() && particles.empty(); }
  };

  explicit GlSceneRenderer(GlContext& context) : ctx_(context) {}
  bool Create();
  void Release();
  // Drops buffers of meshes nobody holds any more.
  void Sweep();

  Light& light() { return light_; }
  void Collect(const Camera& camera, DrawList& out);
  // Draws into the bound target; `viewport` in its pixels. Shadows need the target rebound, so
  // the caller passes it.
  void Draw(const Camera& camera, const DrawList& list, GlRenderTarget& target, const Rect& viewport, bool shadows);

 private:
  GlMesh* MeshFor(const MeshFilter& filter);
  void CollectSprites(const Camera& camera, const Matrix4x4& view, DrawList& out);
  Matrix4x4 ShadowMatrix(const Camera& camera) const;
  void DrawShadowMap(const DrawList& list, const Matrix4x4& lightViewProj);
  void DrawParticles(const Camera& camera, const DrawList& list, const Matrix4x4& viewProj);

  GlContext& ctx_;
  GlProgram mesh_, shadow_;
  // Uniform locations, looked up once when the programs are built.
  struct MeshUniforms {
    GLint model, viewProj, shadowMatrix, mainST, color, mainTex, maskTex, shadowMap, useMask, shadows, lit, lightDir,
        lightColor, ambient, eyeDir, cameraPos, ortho, alphaCutoff;
  } mu_{};
  struct ShadowUniforms {
    GLint model, lightViewProj;
  } su_{};
  GlRenderTarget shadowMap_;
  Light light_;
  std::unique_ptr<GlMesh> primitives_[6];
  struct CustomMesh {
    std::weak_ptr<const Mesh> source;
    std::unique_ptr<GlMesh> buffers;
  };
  std::unordered_map<const Mesh*, CustomMesh> custom_;
};

}  // namespace engine
