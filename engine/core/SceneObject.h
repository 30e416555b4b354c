#pragma once
// A scene object: name, tag, layer, active flag, a transform and ordered components.
#include <cassert>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/CrossCast.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class Scene;
class Transform;

class SceneObject final : public Object {
 public:
  // Creates an active object under `parent`, or at the root of the current creation scene (the
  // active scene, or the scene or template being built). `transformType` lets interface objects
  // carry a rect transform.
  static SceneObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
  static SceneObject* Create(std::string name, Transform* parent, const TypeInfo& transformType);
  ~SceneObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) {
    name_ = std::move(name);
    ++pathChanges_;
  }
  // Rises with every change that can change what a path lookup below an object finds: a child
  // added, removed or moved among its siblings anywhere, or an object renamed. Lookups kept by
  // path stand while it holds.
  static std::uint64_t pathChanges() { return pathChanges_; }
  // Rises with every change to the order of the objects at the top of a scene or of the loaded
  // scenes: an object made, put or destroyed at the top, moved to another scene, a scene loaded or
  // unloaded. With pathChanges it covers every object's place in the whole hierarchy order.
  static std::uint64_t rootChanges() { return rootChanges_; }
  std::string_view ObjectName() const override { return name_; }
  const std::string& tag() const { return *tag_; }
  void SetTag(std::string_view tag) { tag_ = &KeptTag(tag); }
  bool CompareTag(std::string_view tag) const { return *tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& transform() const { return *transform_; }
  Scene* scene() const { return scene_; }
  void DontDestroyOnLoad();
  bool IsKeptAcrossLoads() const;

  // Components.
  template <class T>
  T* AddComponent() {
    return static_cast<T*>(AddComponentInstance(new T()));
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = As<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = As<T>(c.get())) out.push_back(t);
    return out;
  }
  // Calls `visit(T&)` for each component of type T in order, without building a list; a visitor
  // returning bool stops the walk by returning false.
  template <class T, class F>
  void ForEachComponent(F&& visit) const {
    for (auto& c : components_) {
      T* t = As<T>(c.get());
      if (!t) continue;
      if constexpr (std::is_same_v<decltype(visit(*t)), bool>) {
        if (!visit(*t)) return;
      } else {
        visit(*t);
      }
    }
  }
  // The component as a T, or null: by type id where T declares its own type table (cheap, no
  // dynamic_cast on the hot lookups), else by a dynamic_cast made once per component type
  // (interfaces, undeclared classes).
  template <class T>
  static T* As(Component* c) {
    if constexpr (std::is_same_v<T, Component>) {
      return c;
    } else if constexpr (detail::OwnsTypeInfo<T>::value && std::is_base_of_v<Component, T>) {
      T* t = c && c->GetType().IsA(T::StaticType()) ? static_cast<T*>(c) : nullptr;
      assert(t == dynamic_cast<T*>(c) && "component type table out of step with its class");
      return t;
    } else {
      T* t = CrossCast<T>::Of(c);
      assert(t == dynamic_cast<T*>(c) && "kept cast out of step with the component's type");
      return t;
    }
  }
  // Searches this object then its children depth first, in hierarchy order.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // Searches this object then its ancestors.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  // By the type's short name (or a base's).
  Component* GetComponent(std::string_view typeName) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  int componentCount() const { return static_cast<int>(components_.size()); }
  // Rises whenever a component is added or removed: look-ups kept by a component stand while it
  // holds.
  std::uint32_t componentsStamp() const { return componentsStamp_; }
  // A byte the interface's tree walk keeps about the kinds of components this object has (0:
  // not known), set back to 0 whenever a component is added or removed.
  std::uint8_t componentsNote() const { return componentsNote_; }
  void SetComponentsNote(std::uint8_t note) const { componentsNote_ = note; }

  // Calls a registered method by name on every component of this object that has it. Returns the
  // number of receivers.
  int SendMessage(std::string_view method, const MethodArg& arg = {}) const;

  // Lookups over every loaded scene (keep-across-loads included), active objects only. `Find`
  // accepts a path "Parent/Child".
  static SceneObject* Find(std::string_view nameOrPath);
  static SceneObject* FindWithTag(std::string_view tag);
  static std::vector<SceneObject*> FindGameObjectsWithTag(std::string_view tag);

  // --- engine side ---
  Component* AddComponentInstance(Component* component);
  void RemoveComponentInstance(Component* component);

 private:
  friend class Engine;
  friend class Transform;
  friend class Scenes;
  SceneObject() = default;
  void CollectInChildren(const TypeInfo* type, bool includeInactive, std::vector<Component*>& out, bool firstOnly) const;

  static inline std::uint64_t pathChanges_ = 0;
  static inline std::uint64_t rootChanges_ = 0;
  std::uint32_t componentsStamp_ = 0;  // first: it sits in the base's tail padding
  std::string name_;
  // Tags are few and shared by thousands of objects: each object points at the one kept copy.
  static const std::string& KeptTag(std::string_view tag);
  static const std::string& Untagged();
  const std::string* tag_ = &Untagged();
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  mutable std::uint8_t componentsNote_ = 0;  // in the padding before scene_
  Scene* scene_ = nullptr;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

// Every object of type T in the loaded scenes; active ones only unless asked.
template <class T>
T* FindObjectOfType(bool includeInactive = false);
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);

namespace detail {
// Walks every object of the loaded scenes in hierarchy order; stop by returning false.
void ForEachLoadedObject(const std::function<bool(SceneObject&)>& visit, bool includeInactive);
}  // namespace detail

}  // namespace engine

#include "engine/core/Transform.h"

namespace engine {

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  if (includeInactive || activeInHierarchy_)
    if (T* t = GetComponent<T>()) return t;
  for (int i = 0; i < transform_->childCount(); ++i) {
    SceneObject& child = transform_->GetChild(i)->gameObject();
    if (!includeInactive && !child.activeInHierarchy()) continue;
    if (T* t = child.GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  std::function<void(const SceneObject&)> walk = [&](const SceneObject& o) {
    if (!includeInactive && !o.activeInHierarchy()) return;
    for (auto& c : o.components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (int i = 0; i < o.transform_->childCount(); ++i) walk(o.transform_->GetChild(i)->gameObject());
  };
  walk(*this);
  return out;
}

template <class T>
T* SceneObject::GetComponentInParent(bool includeInactive) const {
  for (Transform* t = transform_; t; t = t->parent()) {
    SceneObject& o = t->gameObject();
    if (!includeInactive && !o.activeInHierarchy()) continue;
    if (T* c = o.GetComponent<T>()) return c;
  }
  return nullptr;
}

template <class T>
T* FindObjectOfType(bool includeInactive) {
  T* found = nullptr;
  detail::ForEachLoadedObject(
      [&](SceneObject& o) {
        found = o.GetComponent<T>();
        return found == nullptr;
      },
      includeInactive);
  return found;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  detail::ForEachLoadedObject(
      [&](SceneObject& o) {
        for (T* t : o.GetComponents<T>()) out.push_back(t);
        return true;
      },
      includeInactive);
  return out;
}

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return owner_->GetComponentInParent<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return owner_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine
