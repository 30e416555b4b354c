/*
 * Copies a scene object with its whole subtree and puts the copy under a parent or at the root of
 * a scene. The public functions all end in one routine, which builds the tree in the staging
 * scene, then copies fields, then places the result. A shared map from originals to copies is
 * filled during the build and read by the field copy, so the build has to be complete first.
 */
#include "engine/core/Instantiate.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

struct ComponentPair {
  const Component* from;
  Component* to;
};

// Depth first: each object is recorded in remap and pairs before its children, and no fields are
// copied yet. A component whose type cannot create an instance is logged and left out of both.
SceneObject* CloneTree(const SceneObject& src, Transform* parentClone, RefRemap& remap,
                       std::vector<ComponentPair>& pairs) {
  SceneObject* obj = SceneObject::Create(src.name(), parentClone, src.transform().GetType());
  obj->SetTag(src.tag());
  obj->SetLayer(src.layer());
  if (!src.activeSelf()) obj->SetActive(false);
  remap.Add(&src, obj);
  remap.Add(&src.transform(), &obj->transform());
  pairs.push_back({&src.transform(), &obj->transform()});
  // Starts at 1 because the transform came with Create and is already paired above.
  for (std::size_t i = 1; i < src.components().size(); ++i) {
    const Component& c = *src.components()[i];
    Component* copy = c.GetType().Create();
    if (!copy) {
      Log::Error("Cannot copy component of type " + c.GetType().Name());
      continue;
    }
    obj->AddComponentInstance(copy);
    remap.Add(&c, copy);
    pairs.push_back({&c, copy});
  }
  for (Transform* child : src.transform().children()) CloneTree(child->gameObject(), &obj->transform(), remap, pairs);
  return obj;
}

SceneObject* CloneAndPlace(const SceneObject& original, Transform* parent, bool worldPositionStays,
                           const Vector3* position, const Quaternion* rotation, const Component* want,
                           Component** found) {
  Engine& e = Engine::Get();
  // Read before the staging scene is pushed, or the copy's destination would be the staging scene
  // itself.
  Scene* destination = e.CreationScene();
  RefRemap remap;
  std::vector<ComponentPair> pairs;
  e.PushCreationScene(e.scenes().stagingScene());
  SceneObject* copy = CloneTree(original, nullptr, remap, pairs);
  e.PopCreationScene();
  // A field may refer to an object later in the tree, so copying waits until every copy is in
  // remap. OnFieldsCopied gets its own pass, so it runs when all the fields are filled.
  for (auto& p : pairs) p.from->GetType().CopyFields(*p.from, *p.to, remap);
  for (auto& p : pairs) p.to->OnFieldsCopied();
  if (want && found) *found = static_cast<Component*>(remap.Find(want));
  copy->SetName(original.name() + "(Clone)");

  Transform& t = copy->transform();
  if (position) t.SetLocalPosition(*position);
  if (rotation) t.SetLocalRotation(*rotation);
  if (parent) {
    if (worldPositionStays) {
      Vector3 p = original.transform().position();
      Quaternion q = original.transform().rotation();
      t.SetParent(parent, false);
      t.SetPositionAndRotation(position ? *position : p, rotation ? *rotation : q);
    } else if (position || rotation) {
      // Still unparented, so these local values serve as the world pose: position (3,0,0) under an
      // unrotated, unscaled parent at (10,0,0) ends with local position (-7,0,0).
      Vector3 p = t.localPosition();
      Quaternion q = t.localRotation();
      t.SetParent(parent, false);
      t.SetPositionAndRotation(p, q);
    } else {
      t.SetParent(parent, false);
    }
  } else {
    t.AttachToSceneRoot(destination);
  }
  return copy;
}

}  // namespace

SceneObject* Instantiate(const SceneObject& original, Transform* parent, bool worldPositionStays) {
  return CloneAndPlace(original, parent, worldPositionStays, nullptr, nullptr, nullptr, nullptr);
}

SceneObject* Instantiate(const SceneObject& original, const Vector3& position, const Quaternion& rotation,
                         Transform* parent) {
  return CloneAndPlace(original, parent, false, &position, &rotation, nullptr, nullptr);
}

SceneObject* InstantiateTemplate(const std::string& path, Transform* parent) {
  SceneObject* t = Resources::LoadTemplate(path);
  if (!t) return nullptr;
  return Instantiate(*t, parent);
}

// Clones the component's entire object, children included, and returns the counterpart of the
// given component.
Component* InstantiateComponent(const Component& original, Transform* parent) {
  Component* found = nullptr;
  CloneAndPlace(original.gameObject(), parent, false, nullptr, nullptr, &original, &found);
  return found;
}

}  // namespace engine
