#pragma once
// The 3D part of a camera's picture: mesh renderers seen by the camera's culling mask and inside
// its view, opaque ones first (flat shaded, lit by one directional light, shadowed through a
// shadow map fitted to the part of the near view where shadows fall), then blended ones and
// sprites by render queue and back to front, then particle billboards. Copies of one mesh with
// the same textures and state are drawn together in one instanced draw, each with its own matrix
// and colour. Objects whose mesh bender has an active effect are drawn stretched toward the
// effect. Sprites are unlit quads on their object's plane; a sprite's mask hides it where the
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
#include "engine/render/gl/GlShaders.h"

namespace engine {

class Camera;
class Material;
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
    // Shadows fall on what stands from the ground up to this height (metres).
    float groundHeight = -0.5f;
    float receiverHeight = 6.0f;
    int shadowMapSize = 1024;
  };

  // What one camera draws this frame.
  struct DrawList {
    struct Item {
      GlMesh* mesh = nullptr;
      // What it casts its shadow with (its mesh or a coarser one); null: it casts none.
      GlMesh* caster = nullptr;
      Matrix4x4 model;
      // The model matrix turns space inside out (a negative scale), so its triangles face the other way.
      bool mirrored = false;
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
      // A sphere around the drawn mesh in world space; a negative radius: unknown, never culled.
      Vector3 centre;
      float radius = -1;
      // Inside the camera's view (an opaque lit item outside it is kept to cast its shadow).
      bool visible = true;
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

  // A view's clip volume: six planes (a, b, c, d), normalised, inside where a.p + d >= 0.
  struct Frustum {
    float planes[6][4];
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
  // The filter's mesh on the GPU, and in `caster` the one it casts its shadow with.
  GlMesh* MeshFor(const MeshFilter& filter, GlMesh*& caster);
  // What a mesh drawn with a material (or none) looks like before its own property block.
  struct MaterialLook {
    Color color = Color::white;
    const Texture* mainTexture = nullptr;
    Vector4 mainST{1, 1, 0, 0};
    const Texture* mask = nullptr;
    bool lit = true;
    // Drawn blended whatever its colour: the transparent queue, or a transparent shader.
    bool blendedShader = false;
    int queue = 2000;
  };
  MaterialLook LookOf(const Material* material);
  void CollectSprites(const Camera& camera, const Matrix4x4& view, const Frustum& frustum, DrawList& out);
  Matrix4x4 ShadowMatrix(const Camera& camera) const;
  enum class Pass { Shadow, Opaque, Blended };
  void DrawShadowMap(const Matrix4x4& lightViewProj);
  // Appends the items' instance records; neighbours drawn alike in `pass` share a batch.
  void AddBatches(const std::vector<const DrawList::Item*>& items, Pass pass);
  void UploadInstances();
  void DrawBatches(Pass pass, bool shadows);
  // Culls the back faces of a closed mesh drawn in a view whose own turn is `viewSign` (1 or -1);
  // draws both sides of an open one.
  void CullFor(const GlMesh& mesh, bool mirrored, int viewSign);
  struct Batch;
  // Whether some pixel of an opaque textured batch can fall under the alpha cutoff.
  bool CutsOut(const Batch& b);
  struct MeshProgram;
  // The mesh program with these features (GlShaders::MeshFeature), built when first needed and
  // given this draw's view; null when it does not build.
  MeshProgram* ProgramFor(int features);
  void DrawParticles(const Camera& camera, const DrawList& list, const Matrix4x4& viewProj);

  GlContext& ctx_;
  // A mesh program with its uniform locations, looked up once when it is built.
  struct MeshProgram {
    GlProgram program;
    GLint viewProj, shadowMatrix, mainST, mainTex, maskTex, shadowMap, useMask, lightDir, lightColor, ambient, eyeDir,
        cameraPos, ortho, alphaCutoff;
    bool tried = false;
    // The draw whose view its uniforms hold.
    unsigned viewOf = 0;
  };
  MeshProgram meshes_[GlShaders::kMeshFeatures];
  GlProgram shadow_;
  // What the current draw's view sets on each mesh program it uses.
  struct View {
    unsigned serial = 0;
    Matrix4x4 viewProj, shadowMatrix;
    Vector3 eye, forward;
    bool orthographic = false;
  } view_;
  struct ShadowUniforms {
    GLint lightViewProj;
  } su_{};
  GlRenderTarget shadowMap_;
  Light light_;
  std::unique_ptr<GlMesh> primitives_[6];
  struct CustomMesh {
    std::weak_ptr<const Mesh> source;
    std::unique_ptr<GlMesh> buffers;
    std::unique_ptr<GlMesh> caster;  // its coarse shadow shape, when it has one
  };
  std::unordered_map<const Mesh*, CustomMesh> custom_;
  // This draw's instance records and the batches drawn from them (kept to reuse their storage).
  struct Batch {
    const DrawList::Item* first = nullptr;
    std::size_t start = 0;
    GLsizei count = 0;
    Pass pass = Pass::Opaque;
    float reach = 0;  // the largest radius among its items
  };
  // Face culling as last set: 0 off, 1 and -1 on with counter-clockwise or clockwise fronts.
  int cull_ = 0;
  int viewSign_ = 1, shadowSign_ = 1;
  GLuint instanceBuffer_ = 0;
  std::size_t instanceCapacity_ = 0;
  std::vector<GlMesh::Instance> instances_;
  std::vector<Batch> batches_;
  std::vector<const DrawList::Item*> sorted_;
  // The looks of the materials met in this Collect (a level uses a few dozen).
  std::vector<std::pair<const Material*, MaterialLook>> looks_;
};

}  // namespace engine
