#pragma once
// Steps every clip player in the animation phase of the frame.
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace engine {

class Animation;

class AnimationSystem final : public EngineSystem {
 public:
  void OnAnimate() override;
  int Priority() const override { return 0; }
  void Register(Animation* animation);

 private:
  std::vector<Ref<Animation>> players_;
};

}  // namespace engine
