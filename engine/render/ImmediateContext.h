#pragma once
// State of immediate-mode drawing for one engine: the matrix stacks, the vertices of the current
// Begin/End block and the material pass set by Material::SetPass. Blocks are rasterised on the
// CPU into the active render texture; drawing to the screen goes to the render device.
#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/SoftwareRasterizer.h"
#include "engine/render/Texture.h"

namespace engine {

class Material;
class RenderTexture;

struct ImmediateVertex {
  Vector3 position;
  Vector2 uv;
  Color color = Color::white;
};

class ImmediateContext {
 public:
  static constexpr int kTriangles = 4;
  static constexpr int kQuads = 7;

  void PushMatrix();
  void PopMatrix();
  // Projection mapping (0, 0)-(1, 1) onto the target; identity model-view.
  void LoadOrtho();
  // Projection mapping pixels (left..right, bottom..top) onto the target; identity model-view.
  void LoadPixelMatrix(float left, float right, float bottom, float top);
  const Matrix4x4& projection() const { return projection_; }

  void SetMaterial(Material* material, int pass);
  Material* material() const { return material_.get(); }

  void Begin(int mode);
  void SetColor(const Color& c) { color_ = c; }
  void SetTexCoord(const Vector2& uv) { uv_ = uv; }
  void AddVertex(const Vector3& p);
  // Rasterises the block into `target` (null: the screen, handed to the render device).
  void End(RenderTexture* target);
  bool inBlock() const { return mode_ != 0; }

  const std::vector<ImmediateVertex>& vertices() const { return vertices_; }
  int mode() const { return mode_; }

 private:
  struct Saved {
    Matrix4x4 projection, modelview;
  };
  std::vector<Saved> stack_;
  Matrix4x4 projection_;
  Matrix4x4 modelview_;
  Ref<Material> material_;
  int pass_ = 0;
  int mode_ = 0;
  Color color_ = Color::white;
  Vector2 uv_;
  std::vector<ImmediateVertex> vertices_;

  // The last block rasterised with Max blending. Max blending gives the same pixels a second
  // time, so the same block again, over a target and a texture nothing has changed since, is
  // not drawn (a stamp under a wiper that stands still).
  struct MaxBlock {
    Ref<RenderTexture> target;
    std::uint64_t targetVersion = 0;
    Ref<Texture> texture;
    std::uint64_t textureVersion = 0;
    FilterMode filter = FilterMode::Point;
    TextureWrapMode wrap = TextureWrapMode::Clamp;
    RasterState state;
    Matrix4x4 mvp;
    int mode = 0;
    std::vector<ImmediateVertex> vertices;
  };
  bool SameAsLastMaxBlock(const RenderTexture& target, const RasterState& state, const Matrix4x4& mvp, int mode,
                          const std::vector<ImmediateVertex>& verts) const;
  MaxBlock lastMax_;
};

}  // namespace engine
