#pragma once
// The shape a MeshRenderer draws: one of the built-in primitives (unit sized, centred on the
// object), or a custom triangle mesh. The window renderer turns these into vertex buffers.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

class SceneObject;
class Transform;

enum class PrimitiveType { None = -1, Sphere = 0, Capsule = 1, Cylinder = 2, Cube = 3, Plane = 4, Quad = 5 };

// Plain triangle data shared between copies.
struct Mesh {
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Vector2> uv;
  std::vector<int> triangles;
  // A coarser shape drawn for this one into shadow maps, where detail is lost anyway; null: the
  // mesh casts as it is.
  std::shared_ptr<const Mesh> shadowCaster;
};

class MeshFilter : public Component {
  NZ_COMPONENT(MeshFilter, Component)

 public:
  PrimitiveType primitive = PrimitiveType::Cube;
  std::shared_ptr<const Mesh> mesh;  // used when primitive is None
};

// Creates an object with a MeshFilter and a MeshRenderer of the given primitive. Unit sizes: cube
// 1x1x1, sphere diameter 1, capsule 1 wide and 2 high, cylinder 1 wide and 2 high, plane 10x10 on
// the xz plane, quad 1x1 facing -z.
SceneObject* CreatePrimitive(PrimitiveType type, const char* name = nullptr, Transform* parent = nullptr);

}  // namespace engine
