/*
 * Creates the scene objects that content is built from, in two kinds. Plain shapes get a material
 * per colour, cached in this instance; models get a mesh and the one palette material, their
 * colours coming from the mesh's texture coordinates.
 */
#include "content/templates/ContentShapes.h"

#include "content/models/ModelLibrary.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

// Colours match only when all four floats are equal. The pointer is shared, so changing a returned
// material recolours every shape that uses it.
engine::Material* ContentShapes::MaterialOf(const engine::Color& color) {
  auto key = std::make_tuple(color.r, color.g, color.b, color.a);
  auto it = materials_.find(key);
  if (it != materials_.end()) return it->second;
  engine::Material* m = engine::Material::Create("Default");
  m->SetColor("_Color", color);
  materials_[key] = m;
  return m;
}

engine::SceneObject* ContentShapes::Shape(engine::PrimitiveType type, const char* name, engine::Transform* parent,
                                          const engine::Vector3& localPosition, const engine::Vector3& scale,
                                          const engine::Color& color) {
  engine::SceneObject* o = engine::CreatePrimitive(type, name, parent);
  o->transform().SetLocalPosition(localPosition);
  o->transform().SetLocalScale(scale);
  o->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(MaterialOf(color));
  return o;
}

engine::SceneObject* ContentShapes::Model(const std::shared_ptr<const engine::Mesh>& mesh, const char* name,
                                          engine::Transform* parent, const engine::Vector3& localPosition,
                                          const engine::Vector3& scale) {
  // Starts without a primitive; if `mesh` is null, Dress does nothing and the object is still
  // returned, placed but with no mesh.
  engine::SceneObject* o = engine::CreatePrimitive(engine::PrimitiveType::None, name, parent);
  o->transform().SetLocalPosition(localPosition);
  o->transform().SetLocalScale(scale);
  Dress(o, mesh);
  return o;
}

// Returns its argument, null included, so it can wrap a creating call.
engine::SceneObject* ContentShapes::Ground(engine::SceneObject* shape) {
  if (auto* renderer = shape ? shape->GetComponent<engine::MeshRenderer>() : nullptr) renderer->SetCastShadows(false);
  return shape;
}

void ContentShapes::Dress(engine::SceneObject* shape, const std::shared_ptr<const engine::Mesh>& mesh) {
  if (!shape || !mesh) return;
  if (auto* filter = shape->GetComponent<engine::MeshFilter>()) {
    // Cleared so that the filter names no built-in shape beside the mesh.
    filter->primitive = engine::PrimitiveType::None;
    filter->mesh = mesh;
  }
  if (auto* renderer = shape->GetComponent<engine::MeshRenderer>()) renderer->SetSharedMaterial(ModelLibrary::Material());
}
