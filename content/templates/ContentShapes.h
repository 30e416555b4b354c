#pragma once
// Visible shapes for the built content: a primitive with a mesh renderer whose shared material
// carries the colour "_Color", so that a window renderer can draw it. Materials are shared per
// colour within one build.
#include <map>
#include <memory>
#include <tuple>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "engine/render/MeshFilter.h"

namespace engine {
class Material;
class SceneObject;
class Transform;
}  // namespace engine

class ContentShapes {
 public:
  // A shape named `name` under `parent` at a local position with a local scale.
  engine::SceneObject* Shape(engine::PrimitiveType type, const char* name, engine::Transform* parent,
                             const engine::Vector3& localPosition, const engine::Vector3& scale,
                             const engine::Color& color);
  engine::SceneObject* Box(const char* name, engine::Transform* parent, const engine::Vector3& localPosition,
                           const engine::Vector3& scale, const engine::Color& color) {
    return Shape(engine::PrimitiveType::Cube, name, parent, localPosition, scale, color);
  }
  engine::Material* MaterialOf(const engine::Color& color);

  // A shared model mesh under `parent` (drawn with the models' one palette material).
  engine::SceneObject* Model(const std::shared_ptr<const engine::Mesh>& mesh, const char* name, engine::Transform* parent,
                             const engine::Vector3& localPosition,
                             const engine::Vector3& scale = engine::Vector3(1, 1, 1));
  // Shows `mesh` on an existing shape instead of its primitive; the object, its transform and any
  // collider stay as they are.
  static void Dress(engine::SceneObject* shape, const std::shared_ptr<const engine::Mesh>& mesh);
  // A ground slab that everything stands on: its shadow would fall only under itself, so it
  // casts none.
  static engine::SceneObject* Ground(engine::SceneObject* shape);

 private:
  std::map<std::tuple<float, float, float, float>, engine::Material*> materials_;
};
