/*
 * Passes a clip event's method name on to the component in Target, with no delay; without a target
 * the event does nothing.
 */
#include "field/AnimationEventInvoke.h"

#include "engine/core/SceneObject.h"

NZ_DEFINE_COMPONENT(AnimationEventInvoke) {
  t.Field("Target", &AnimationEventInvoke::Target)
      .Field("TargetType", &AnimationEventInvoke::TargetType)
      .Method("DoEvent", &AnimationEventInvoke::DoEvent)
      .Method("InitTarget", &AnimationEventInvoke::InitTarget);
}

void AnimationEventInvoke::DoEvent(std::string methodName) {
  if (engine::Component* target = Target.get()) target->Invoke(methodName, 0.0f);
}

void AnimationEventInvoke::InitTarget() {
  engine::Component* target = Target.get();
  if (!target) return;
  engine::Component* found = target->gameObject().GetComponent(TargetType);
  // Target is overwritten even when the lookup fails, so a second call then finds no object to
  // search.
  Target = dynamic_cast<engine::Behaviour*>(found) ? found : nullptr;
}
