#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/core/Time.h"

namespace engine {

void AnimationSystem::Register(Animation* animation) {
  for (auto& r : players_)
    if (r.get() == animation) return;
  players_.emplace_back(animation);
}

void AnimationSystem::OnAnimate() {
  const float dt = Time::deltaTime();
  // Players added while this runs wait for the next frame.
  const std::size_t count = players_.size();
  bool prune = false;
  for (std::size_t i = 0; i < count; ++i) {
    Animation* a = players_[i].get();
    if (!a) {
      prune = true;
      continue;
    }
    if (a->isActiveAndEnabled()) a->Evaluate(dt);
  }
  if (prune)
    players_.erase(std::remove_if(players_.begin(), players_.end(), [](const Ref<Animation>& r) { return !r; }),
                   players_.end());
}

}  // namespace engine
