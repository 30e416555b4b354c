#pragma once
// Owns the running tweens and advances them in the animation phase (after clips).
#include <memory>
#include <vector>

#include "engine/anim/Tweener.h"
#include "engine/core/Engine.h"

namespace engine {

class TweenSystem final : public EngineSystem {
 public:
  ~TweenSystem() override;
  void OnAnimate() override;
  int Priority() const override { return 10; }

  void Add(std::shared_ptr<Tweener> tween);
  const std::vector<std::shared_ptr<Tweener>>& tweens() const { return tweens_; }

 private:
  std::vector<std::shared_ptr<Tweener>> tweens_;
};

}  // namespace engine
