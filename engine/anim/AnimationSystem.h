#pragma once
// Steps every clip player and then every animator in the animation phase of the frame.
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/LiveEntries.h"
#include "engine/core/Ref.h"

namespace engine {

class Animation;
class Animator;

class AnimationSystem final : public EngineSystem {
 public:
  void OnAnimate() override;
  int Priority() const override { return 0; }
  void Register(Animation* animation);
  void Register(Animator* animator);

 private:
  std::vector<Ref<Animation>> players_;
  std::vector<Ref<Animator>> animators_;
  LiveEntries playersLive_, animatorsLive_;
};

}  // namespace engine
