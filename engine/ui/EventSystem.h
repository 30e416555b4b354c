#pragma once
// Routes the primary pointer to interface elements. Each frame, after input sampling, the element
// under the pointer is the topmost raycast target (see UiSystem's draw order: sorting order, then
// hierarchy, later siblings on top), skipping inactive objects, disabled graphics, graphics that
// are not raycast targets, groups that do not block raycasts and points clipped away by rectangle
// masks. Non-interactable buttons still take the hit but do nothing. There is no modality.
//
// Handlers are interfaces on components (IPointerDownHandler ...). An event goes to the nearest
// object, from the hit upwards, that has an active and enabled handler for it (every such handler
// on that object runs). Enter and exit go to every object between the old and the new hit and
// their common ancestor. A drag starts once the pointer moved pixelDragThreshold from the press;
// when the dragged handler is not the pressed one, the press is released without a click.
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vector2.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class EventSystem final : public EngineSystem {
 public:
  // The current engine's event system (made with the interface system on first use).
  static EventSystem& current();

  void OnInput() override;
  int Priority() const override { return -90; }

  // Switches pointer routing from the input system on and off (direct delivery still works).
  bool enabled = true;
  float pixelDragThreshold = 10.0f;

  std::vector<RaycastResult> RaycastAll(const Vector2& screenPoint) const;
  // Whether the pointer is over an interface element that takes hits.
  bool IsPointerOverGameObject() const;
  bool IsPointerOverGameObject(const Vector2& screenPoint) const;

  // For tests and the autoplay driver: finds an active object by path ("UIRoot/Window/Button")
  // and delivers down, up and click to it directly. False when the object is missing or inactive,
  // when nothing there handles clicks, or when the clicked selectable is not interactable.
  bool ClickByPath(const std::string& path);
  bool Click(SceneObject& object);
  // Pointer actions at a screen point, routed through the hit test as real input would be.
  void PointerMoveTo(const Vector2& screenPoint);
  void ClickAt(const Vector2& screenPoint);

  const PointerEventData& pointer() const { return pointer_; }
  SceneObject* currentSelectedGameObject() const { return selected_.get(); }
  void SetSelectedGameObject(SceneObject* object) { selected_ = Ref<SceneObject>(object); }

  // Runs every active and enabled handler H on the object; true if there was one.
  template <class H>
  static bool Execute(SceneObject* target, PointerEventData& data, void (H::*fn)(PointerEventData&));
  // Runs the handlers of the nearest object from `start` upwards that has one; returns it.
  template <class H>
  static SceneObject* ExecuteHierarchy(SceneObject* start, PointerEventData& data, void (H::*fn)(PointerEventData&));
  // The nearest object from `start` upwards with an active and enabled handler H.
  template <class H>
  static SceneObject* GetEventHandler(SceneObject* start);

 private:
  void Process(const Vector2& position, bool pressed, bool released);
  void UpdateHover(SceneObject* over);
  void Press(SceneObject* over);
  void Drag();
  void Release(SceneObject* over);

  PointerEventData pointer_;
  bool down_ = false;
  bool hasPosition_ = false;
  Ref<SceneObject> selected_;
};

template <class H>
bool EventSystem::Execute(SceneObject* target, PointerEventData& data, void (H::*fn)(PointerEventData&)) {
  if (!target || !target->activeInHierarchy()) return false;
  std::vector<Ref<Component>> handlers;
  for (auto& c : target->components())
    if (SceneObject::As<H>(c.get()) && c->isActiveAndEnabled()) handlers.emplace_back(c.get());
  for (auto& r : handlers) {
    Component* c = r.get();
    if (c && c->isActiveAndEnabled()) (SceneObject::As<H>(c)->*fn)(data);
  }
  return !handlers.empty();
}

template <class H>
SceneObject* EventSystem::GetEventHandler(SceneObject* start) {
  for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent()) {
    SceneObject& o = t->gameObject();
    if (!o.activeInHierarchy()) continue;
    for (auto& c : o.components())
      if (SceneObject::As<H>(c.get()) && c->isActiveAndEnabled()) return &o;
  }
  return nullptr;
}

template <class H>
SceneObject* EventSystem::ExecuteHierarchy(SceneObject* start, PointerEventData& data,
                                           void (H::*fn)(PointerEventData&)) {
  SceneObject* handler = GetEventHandler<H>(start);
  if (handler) Execute<H>(handler, data, fn);
  return handler;
}

}  // namespace engine
