#pragma once
// A relay for clip events: a clip on this object calls DoEvent with a method name, which is then
// called on a component of another object.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class AnimationEventInvoke : public engine::Behaviour {
  NZ_COMPONENT(AnimationEventInvoke, engine::Behaviour)

 public:
  engine::Ref<engine::Component> Target;
  // A component type name.
  std::string TargetType;

  void DoEvent(std::string methodName);
  // Picks the component of type TargetType on Target's object; none if it is not a script.
  void InitTarget();
};
