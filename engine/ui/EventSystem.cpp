/*
 * Turns pointer samples into enter, exit, down, up, click and drag calls on scene objects. OnInput
 * hands the input system's position and button edges to Process, which hit-tests once, updates
 * hover, then runs Press, Drag or Release. These steps share pointer_, which carries the press and
 * drag targets from one call to the next, and down_, which is set from Press until Release.
 * PointerMoveTo and ClickAt enter at Process, while Click skips the hit test and uses event data
 * of its own.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IInitializePotentialDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace engine {

EventSystem& EventSystem::current() {
  // Called for its side effect: the event system is made together with the interface system, so
  // that has to exist before the lookup.
  UiSystem::Get();
  return Engine::Get().System<EventSystem>();
}

std::vector<RaycastResult> EventSystem::RaycastAll(const Vector2& screenPoint) const {
  return UiSystem::Get().Raycast(screenPoint);
}

// Runs a fresh hit test at the mouse position instead of reusing the hit stored by the last
// Process.
bool EventSystem::IsPointerOverGameObject() const {
  Vector3 p = Input::mousePosition();
  return IsPointerOverGameObject(Vector2(p.x, p.y));
}

bool EventSystem::IsPointerOverGameObject(const Vector2& screenPoint) const {
  return !RaycastAll(screenPoint).empty();
}

void EventSystem::OnInput() {
  if (!enabled) return;
  InputSystem* input = Engine::Get().FindSystem<InputSystem>();
  if (!input) return;
  bool pressed = input->pointerDown;
  bool released = input->pointerUp;
  // Until a first position is known, an idle pointer is not routed. Afterwards this runs every
  // frame, even with the pointer at rest, so hover follows elements that move or appear under it.
  if (!pressed && !released && !input->pointerHeld && !down_ && !hasPosition_) return;
  Process(input->pointerPosition, pressed, released);
}

void EventSystem::Process(const Vector2& position, bool pressed, bool released) {
  pointer_.Reset();
  // The first sample has no predecessor, so its delta is zero rather than a jump from the default
  // position.
  pointer_.delta = hasPosition_ ? position - pointer_.position : Vector2();
  pointer_.position = position;
  hasPosition_ = true;
  auto hits = RaycastAll(position);
  pointer_.pointerCurrentRaycast = hits.empty() ? RaycastResult() : hits.front();
  SceneObject* over = pointer_.pointerCurrentRaycast.gameObject.get();

  UpdateHover(over);
  // Press comes before Release so that a press and release in the same call still make a full
  // click, which ClickAt relies on. Drag runs only on calls with neither edge, and a second press
  // while down_ is set is ignored.
  if (pressed && !down_) Press(over);
  if (down_ && !pressed && !released) Drag();
  if (released && down_) Release(over);
}

void EventSystem::UpdateHover(SceneObject* over) {
  SceneObject* old = pointer_.pointerEnter.get();
  if (old == over) return;
  // Objects above both keep the pointer; the branches below the common ancestor change.
  Transform* common = nullptr;
  // Finds the nearest object, from the old hit upwards, that also contains the new one. Moving
  // from Panel/A to Panel/B stops at Panel: A gets an exit, B an enter, and Panel neither. With no
  // hit on one side, common stays null and the other side's whole chain is told.
  if (old && over)
    for (Transform* t = &old->transform(); t && !common; t = t->parent())
      if (over->transform().IsChildOf(t)) common = t;
  if (old) {
    for (Transform* t = &old->transform(); t && t != common; t = t->parent()) {
      Execute<IPointerExitHandler>(&t->gameObject(), pointer_, &IPointerExitHandler::OnPointerExit);
      auto& h = pointer_.hovered;
      h.erase(std::remove_if(h.begin(), h.end(), [&](const Ref<SceneObject>& r) { return r.get() == &t->gameObject(); }),
              h.end());
    }
  }
  // Switched between the two loops: exit handlers still see the old object in pointerEnter, enter
  // handlers see the new one.
  pointer_.pointerEnter = Ref<SceneObject>(over);
  if (over) {
    for (Transform* t = &over->transform(); t && t != common; t = t->parent()) {
      Execute<IPointerEnterHandler>(&t->gameObject(), pointer_, &IPointerEnterHandler::OnPointerEnter);
      pointer_.hovered.emplace_back(&t->gameObject());
    }
  }
}

void EventSystem::Press(SceneObject* over) {
  down_ = true;
  pointer_.eligibleForClick = true;
  pointer_.delta = Vector2();
  pointer_.dragging = false;
  // Set again on each press, ahead of the OnInitializePotentialDrag call below, so a handler can
  // clear it there to start dragging on the first movement.
  pointer_.useDragThreshold = true;
  pointer_.pressPosition = pointer_.position;
  pointer_.pointerPressRaycast = pointer_.pointerCurrentRaycast;
  SceneObject* pressed = ExecuteHierarchy<IPointerDownHandler>(over, pointer_, &IPointerDownHandler::OnPointerDown);
  // When nothing takes the down event, the nearest click handler is recorded as pressed, so
  // Release can still match it and deliver a click.
  if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(over);
  float now = Time::unscaledTime();
  // Counts repeated presses of one object, timed from press to press. Presses at 1.0 s and 1.2 s
  // give 1 and 2; another at 1.6 s is 0.4 s later and starts again at 1.
  if (pressed && pointer_.lastPress.get() == pressed && now - pointer_.clickTime < 0.3f)
    ++pointer_.clickCount;
  else
    pointer_.clickCount = 1;
  pointer_.clickTime = now;
  pointer_.pointerPress = Ref<SceneObject>(pressed);
  pointer_.rawPointerPress = Ref<SceneObject>(over);
  SceneObject* drag = GetEventHandler<IDragHandler>(over);
  pointer_.pointerDrag = Ref<SceneObject>(drag);
  if (drag)
    Execute<IInitializePotentialDragHandler>(drag, pointer_, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

void EventSystem::Drag() {
  SceneObject* drag = pointer_.pointerDrag.get();
  if (!drag || !pointer_.IsPointerMoving()) return;
  if (!pointer_.dragging) {
    float threshold = pixelDragThreshold;
    // Squared lengths avoid a square root. With a threshold of 10, a move of (6, 8) gives 36 + 64
    // = 100 and just starts the drag. The distance is measured from the press point, so slow
    // movement adds up over frames.
    bool far = (pointer_.pressPosition - pointer_.position).sqrMagnitude() >= threshold * threshold;
    if (pointer_.useDragThreshold && !far) return;
    Execute<IBeginDragHandler>(drag, pointer_, &IBeginDragHandler::OnBeginDrag);
    // Set after OnBeginDrag, so that handler still sees dragging as false; from here on the
    // threshold is no longer tested.
    pointer_.dragging = true;
  }
  // Dragging something other than what was pressed cancels the press.
  SceneObject* pressed = pointer_.pointerPress.get();
  if (pressed && pressed != drag) {
    Execute<IPointerUpHandler>(pressed, pointer_, &IPointerUpHandler::OnPointerUp);
    pointer_.eligibleForClick = false;
    // Clearing the press also keeps Release from sending a second up event to this object.
    pointer_.pointerPress = nullptr;
    pointer_.rawPointerPress = nullptr;
  }
  Execute<IDragHandler>(drag, pointer_, &IDragHandler::OnDrag);
}

void EventSystem::Release(SceneObject* over) {
  down_ = false;
  SceneObject* pressed = pointer_.pointerPress.get();
  Execute<IPointerUpHandler>(pressed, pointer_, &IPointerUpHandler::OnPointerUp);
  // A click needs the release to resolve to the same object as the press. Releasing over another
  // child of one button still clicks it; sliding off to a different button does not.
  SceneObject* clickHandler = GetEventHandler<IPointerClickHandler>(over);
  if (pressed && pressed == clickHandler && pointer_.eligibleForClick)
    Execute<IPointerClickHandler>(pressed, pointer_, &IPointerClickHandler::OnPointerClick);
  if (SceneObject* drag = pointer_.pointerDrag.get(); drag && pointer_.dragging)
    Execute<IEndDragHandler>(drag, pointer_, &IEndDragHandler::OnEndDrag);
  // Copied before pointerPress is cleared, for the click count of the next press. If a drag
  // cancelled the press this stores null, and the next press counts as 1.
  pointer_.lastPress = pointer_.pointerPress;
  pointer_.dragging = false;
  pointer_.eligibleForClick = false;
  pointer_.pointerPress = nullptr;
  pointer_.rawPointerPress = nullptr;
  pointer_.pointerDrag = nullptr;
}

void EventSystem::PointerMoveTo(const Vector2& screenPoint) { Process(screenPoint, false, false); }
void EventSystem::ClickAt(const Vector2& screenPoint) { Process(screenPoint, true, true); }

bool EventSystem::ClickByPath(const std::string& path) {
  SceneObject* o = SceneObject::Find(path);
  if (!o || !o->activeInHierarchy()) return false;
  return Click(*o);
}

// Delivers down, up and click without checking what covers the object. The handler may sit on a
// parent, and it is that object's enabled selectables that can refuse the click.
bool EventSystem::Click(SceneObject& object) {
  if (!object.activeInHierarchy()) return false;
  SceneObject* clickHandler = GetEventHandler<IPointerClickHandler>(&object);
  if (!clickHandler) return false;
  for (auto* s : clickHandler->GetComponents<Selectable>())
    if (s->isActiveAndEnabled() && !s->IsInteractable()) return false;

  // Local event data leaves pointer_ alone, so the real pointer's hover, press and drag state is
  // undisturbed.
  PointerEventData data;
  data.pointerId = -2;
  if (auto* rt = SceneObject::As<RectTransform>(&object.transform())) {
    Camera* cam = nullptr;
    if (Canvas* c = object.GetComponentInParent<Canvas>()) cam = c->eventCamera();
    auto corners = rt->worldCorners();
    // Opposite corners averaged give the rectangle's centre: (10, 10) and (110, 50) make (60, 30),
    // which is then converted to screen space. Without a RectTransform the position keeps its
    // default.
    data.position = RectTransformUtility::WorldToScreenPoint(cam, (corners[0] + corners[2]) * 0.5f);
    data.pointerCurrentRaycast.eventCamera = Ref<Camera>(cam);
  }
  data.pressPosition = data.position;
  data.pointerCurrentRaycast.gameObject = Ref<SceneObject>(&object);
  data.pointerCurrentRaycast.screenPosition = data.position;
  data.pointerPressRaycast = data.pointerCurrentRaycast;
  data.pointerEnter = Ref<SceneObject>(&object);
  data.rawPointerPress = Ref<SceneObject>(&object);
  data.eligibleForClick = true;
  data.clickCount = 1;
  SceneObject* pressed = ExecuteHierarchy<IPointerDownHandler>(&object, data, &IPointerDownHandler::OnPointerDown);
  if (!pressed) pressed = clickHandler;
  data.pointerPress = Ref<SceneObject>(pressed);
  Execute<IPointerUpHandler>(pressed, data, &IPointerUpHandler::OnPointerUp);
  // Up goes to whichever object took the down event, but the click goes to the click handler found
  // at the start, even when the two differ.
  Execute<IPointerClickHandler>(clickHandler, data, &IPointerClickHandler::OnPointerClick);
  return true;
}

}  // namespace engine
