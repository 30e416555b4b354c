#pragma once
// Forwards the pointer events of a scene object to callbacks, so that code can listen to clicks,
// presses and drags of any object without a component of its own.
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IInitializePotentialDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiEvent.h"

namespace engine {
class Graphic;
class SceneObject;
}  // namespace engine

class EventTriggerListener : public engine::Behaviour,
                             public engine::IPointerClickHandler,
                             public engine::IPointerDownHandler,
                             public engine::IPointerEnterHandler,
                             public engine::IPointerExitHandler,
                             public engine::IPointerUpHandler,
                             public engine::IDragHandler,
                             public engine::IBeginDragHandler,
                             public engine::IEndDragHandler,
                             public engine::IInitializePotentialDragHandler {
  NZ_COMPONENT(EventTriggerListener, engine::Behaviour)

 public:
  // (the listener's object, the pointer event); Add and Remove subscribe and unsubscribe.
  using PointerEvent = engine::Event<engine::SceneObject&, engine::PointerEventData&>;
  using PointerCallback = std::function<void(engine::SceneObject&, engine::PointerEventData&)>;

  PointerEvent OnClick;
  PointerEvent OnDown;
  PointerEvent OnEnter;
  PointerEvent OnExit;
  PointerEvent OnUp;
  PointerEvent OnDragging;
  PointerEvent OnBeginDragging;
  PointerEvent OnEndDragging;
  PointerEvent OnInitializePotentialDragging;
  // Raised after OnClick; made by Get for a listener it adds.
  std::unique_ptr<engine::UiEvent<>> OnEngineClick;

  // The object's listener, added when it has none.
  static EventTriggerListener* Get(engine::SceneObject* go);
  // Destroys the object's listener, if any.
  static void Remove(engine::SceneObject* go);
  static void Remove(engine::Graphic* graphic);

  // Replaces the down and up callbacks (earlier ones go).
  void SetCommonClick(PointerCallback down, PointerCallback up);

  void OnPointerClick(engine::PointerEventData& eventData) override;
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerEnter(engine::PointerEventData& eventData) override;
  void OnPointerExit(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;
  void OnInitializePotentialDrag(engine::PointerEventData& eventData) override;
};
