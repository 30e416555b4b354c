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
void StepAll(std::vector<Ref<T>>& list, float dt) {
  const std::size_t count = list.size();
  bool prune = false;
  for (std::size_t i = 0; i < count; ++i) {
    T* a = list[i].get();
    if (!a) {
      prune = true;
      continue;
    }
    if (a->isActiveAndEnabled()) a->Evaluate(dt);
  }
  if (prune) list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<T>& r) { return !r; }), list.end());
}
}  // namespace

void AnimationSystem::OnAnimate() {
  const float dt = Time::deltaTime();
  // Entries added while this runs wait for the next frame.
  StepAll(players_, dt);
  StepAll(animators_, dt);
}

}  // namespace engine
