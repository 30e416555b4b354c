/*
 * Turns the engine's pointer callbacks on a scene object into events that other code can subscribe
 * to. Get finds or adds the listener, subscribers attach to its events, and each handler raises
 * the matching event with the listener's own object and the event data. Remove destroys the
 * listener together with its subscriptions.
 */
#include "base/EventTriggerListener.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"

NZ_DEFINE_COMPONENT(EventTriggerListener) {}

EventTriggerListener* EventTriggerListener::Get(engine::SceneObject* go) {
  if (!go) return nullptr;
  // An existing listener is returned untouched, so repeated calls share one set of subscriptions.
  if (auto* listener = go->GetComponent<EventTriggerListener>()) return listener;
  auto* listener = go->AddComponent<EventTriggerListener>();
  listener->OnEngineClick = std::make_unique<engine::UiEvent<>>();
  return listener;
}

void EventTriggerListener::Remove(engine::SceneObject* go) {
  if (!go) return;
  if (auto* listener = go->GetComponent<EventTriggerListener>()) engine::Destroy(listener);
}

void EventTriggerListener::Remove(engine::Graphic* graphic) {
  if (graphic) Remove(&graphic->gameObject());
}

void EventTriggerListener::SetCommonClick(PointerCallback down, PointerCallback up) {
  // Clearing drops every down and up subscriber, including those added directly through the
  // events. The other events keep theirs.
  OnDown.Clear();
  OnDown.Add(std::move(down));
  OnUp.Clear();
  OnUp.Add(std::move(up));
}

void EventTriggerListener::OnPointerClick(engine::PointerEventData& eventData) {
  OnClick.Raise(gameObject(), eventData);
  // The pointer stays null on a listener that was not added by Get, hence the check.
  if (OnEngineClick) OnEngineClick->Invoke();
}

void EventTriggerListener::OnPointerDown(engine::PointerEventData& eventData) { OnDown.Raise(gameObject(), eventData); }
void EventTriggerListener::OnPointerEnter(engine::PointerEventData& eventData) { OnEnter.Raise(gameObject(), eventData); }
void EventTriggerListener::OnPointerExit(engine::PointerEventData& eventData) { OnExit.Raise(gameObject(), eventData); }
void EventTriggerListener::OnPointerUp(engine::PointerEventData& eventData) { OnUp.Raise(gameObject(), eventData); }
// The event has a name of its own because a class cannot have a data member and a method both
// called OnDrag.
void EventTriggerListener::OnDrag(engine::PointerEventData& eventData) { OnDragging.Raise(gameObject(), eventData); }
void EventTriggerListener::OnBeginDrag(engine::PointerEventData& eventData) {
  OnBeginDragging.Raise(gameObject(), eventData);
}
void EventTriggerListener::OnEndDrag(engine::PointerEventData& eventData) { OnEndDragging.Raise(gameObject(), eventData); }
void EventTriggerListener::OnInitializePotentialDrag(engine::PointerEventData& eventData) {
  OnInitializePotentialDragging.Raise(gameObject(), eventData);
}
