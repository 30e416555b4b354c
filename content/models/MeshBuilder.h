#pragma once
// Builds one triangle mesh out of simple solids (boxes, tapered cylinders, spheres, tubes), each
// placed by a matrix and painted with one colour. A colour is a texel of a shared palette texture,
// so a whole many-coloured model draws as one mesh with one material.
#include <functional>
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/MeshFilter.h"

class MeshBuilder {
 public:
  // Maps a colour to the texture coordinate of its palette texel.
  using Swatch = std::function<engine::Vector2(const engine::Color&)>;
  explicit MeshBuilder(Swatch swatch);

  // The colour of what is added next.
  void Paint(const engine::Color& color);
  // A box of `size` centred at the origin of `place`.
  void Box(const engine::Matrix4x4& place, const engine::Vector3& size);
  // A solid along +y from y = 0 to `height`, bottom radius `r0`, top radius `r1`, with caps.
  void Cylinder(const engine::Matrix4x4& place, float r0, float r1, float height, int sides = 10);
  // A sphere of radius 1 scaled by `place`; `jitter` roughens it (a crumpled ball), seeded.
  void Sphere(const engine::Matrix4x4& place, int rings = 6, int sides = 10, float jitter = 0.0f, unsigned seed = 1);
  // A round tube of `radius` through the points, closed at both ends.
  void Tube(const std::vector<engine::Vector3>& points, float radius, int sides = 8);

  std::size_t vertexCount() const { return mesh_.vertices.size(); }
  // The mesh; `shadowCaster` is a coarser shape it casts its shadow with (null: itself).
  std::shared_ptr<const engine::Mesh> Build(std::shared_ptr<const engine::Mesh> shadowCaster = nullptr) const;

  // Placement helpers.
  static engine::Matrix4x4 At(const engine::Vector3& p) { return engine::Matrix4x4::Translate(p); }
  static engine::Matrix4x4 At(const engine::Vector3& p, const engine::Vector3& euler,
                              const engine::Vector3& scale = engine::Vector3(1, 1, 1));

 private:
  int Vertex(const engine::Matrix4x4& place, const engine::Vector3& p);
  void Triangle(int a, int b, int c);
  // A ring of `sides` points around the y axis at height y.
  void Ring(const engine::Matrix4x4& place, float y, float r, int sides);

  Swatch swatch_;
  engine::Vector2 uv_;
  engine::Mesh mesh_;
};
