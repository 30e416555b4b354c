#pragma once
// Copies of scene objects and templates. The copy is built inactive, its components' declared
// fields are copied (references into the copied tree point into the copy), then it is placed under
// `parent` (or at the root of the active scene) and activated: Awake and OnEnable run before this
// returns, Start later.
#include <string>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

class SceneObject;
class Transform;
class Component;

// Keeps the original's local pose under the new parent.
SceneObject* Instantiate(const SceneObject& original, Transform* parent = nullptr, bool worldPositionStays = false);
SceneObject* Instantiate(const SceneObject& original, const Vector3& position, const Quaternion& rotation,
                         Transform* parent = nullptr);
// Loads a template by resource path and instantiates it; null (logged) when it does not exist.
SceneObject* InstantiateTemplate(const std::string& path, Transform* parent = nullptr);

// Instantiates the component's object and returns the copy's matching component.
Component* InstantiateComponent(const Component& original, Transform* parent);
template <class T>
T* Instantiate(const T& original, Transform* parent = nullptr) {
  return static_cast<T*>(InstantiateComponent(original, parent));
}

}  // namespace engine
