/*
 * Advances the active tweens once per animation phase, then removes the finished ones in a single
 * sweep.
 */
#include "engine/anim/TweenSystem.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

TweenSystem::~TweenSystem() = default;

// The birth frame lets OnAnimate skip a tween until the frame changes.
void TweenSystem::Add(std::shared_ptr<Tweener> tween) {
  tween->bornFrame = Time::frameCount();
  tweens_.push_back(std::move(tween));
}

void TweenSystem::OnAnimate() {
  const double scaled = Time::deltaTime();
  const double unscaled = Time::unscaledDeltaTime();
  const std::int64_t frame = Time::frameCount();
  // Tweens added by callbacks during this pass start on the next frame.
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Holds its own reference, since a callback that adds a tween can reallocate the vector.
    std::shared_ptr<Tweener> t = tweens_[i];
    if (!t->IsActive() || t->bornFrame == frame) continue;
    t->Advance(t->unscaledTime() ? unscaled : scaled);
  }
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->IsActive(); }),
                tweens_.end());
}

}  // namespace engine
