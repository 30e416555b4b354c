#pragma once
// Easing curves for tweens: map normalised time t (0..1) to eased progress. The usual published
// forms, in single precision. The one set of curves: game code maps its own numbering onto Ease.
#include <functional>

namespace engine {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
};

using EaseFunction = std::function<float(float)>;

class Easing {
 public:
  // The curve's value at t; t is not clamped (callers pass 0..1).
  static float Evaluate(Ease ease, float t);
  static const char* Name(Ease ease);
  static constexpr int kCount = static_cast<int>(Ease::InOutBounce) + 1;
};

}  // namespace engine
