#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"

namespace engine {

void AnimationSystem::Register(Animation* animation) {
  for (auto& r : players_)
    if (r.get() == animation) return;
  players_.emplace_back(animation);
}

void AnimationSystem::Register(Animator* animator) {
  for (auto& r : animators_)
    if (r.get() == animator) return;
  animators_.emplace_back(animator);
}

namespace {
// Steps the live entries that were there when the step began; drops the dead ones.
template <class T>
void StepAll(std::vector<Ref<T>>& list, LiveEntries& live, float dt) {
  const std::size_t count = list.size();
  bool prune = false;
  live.Walk(count, [&](std::size_t i) {
    T* a = list[i].get();
    if (!a) {
      prune = true;
      return false;
    }
    if (!a->isActiveAndEnabled()) return false;
    a->Evaluate(dt);
    return true;
  });
  if (prune) {
    live.Forget();
    list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<T>& r) { return !r; }), list.end());
  }
}
}  // namespace

void AnimationSystem::OnAnimate() {
  const float dt = Time::deltaTime();
  // Entries added while this runs wait for the next frame.
  StepAll(players_, playersLive_, dt);
  StepAll(animators_, animatorsLive_, dt);
}

}  // namespace engine
