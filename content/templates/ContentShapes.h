#pragma once
// Visible shapes for the built content: a primitive with a mesh renderer whose shared material
// carries the colour "_Color", so that a window renderer can draw it. Materials are shared per
// colour within one build.
#include <map>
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

 private:
  std::map<std::tuple<float, float, float, float>, engine::Material*> materials_;
};
