/*
 * Names and assembles objects for the built-in shapes, giving each its filter and renderer.
 */
#include "engine/render/MeshFilter.h"

#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

NZ_DEFINE_COMPONENT(MeshFilter) { t.Field("primitive", &MeshFilter::primitive).Field("mesh", &MeshFilter::mesh); }

SceneObject* CreatePrimitive(PrimitiveType type, const char* name, Transform* parent) {
  static const char* names[] = {"Sphere", "Capsule", "Cylinder", "Cube", "Plane", "Quad"};
  // The array follows the enum's values, so Cube (3) gives "Cube"; None is -1 and must be caught
  // before it is used as an index.
  const char* n = name ? name : (type == PrimitiveType::None ? "Mesh" : names[static_cast<int>(type)]);
  SceneObject* o = SceneObject::Create(n, parent);
  o->AddComponent<MeshFilter>()->primitive = type;
  o->AddComponent<MeshRenderer>();
  return o;
}

}  // namespace engine
