/*
 * Computes each easing curve from a normalised time in one switch, with small helpers for the
 * power and bounce families. The In, Out and InOut forms of a family are mirrored or half-scaled
 * versions of one shape. The Back and Elastic curves leave the 0..1 range on the way, so callers
 * must accept progress below 0 or above 1.
 */
#include "engine/anim/Easing.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979323846f;
// Sets the overshoot of the Back curves: with this value InBack dips to about -0.1 near t = 0.42.
constexpr float c1 = 1.70158f;
constexpr float c2 = c1 * 1.525f;
constexpr float c3 = c1 + 1.0f;
// Fixes the elastic wave length: the sine argument uses 10t, so one swing takes 0.3 of the time.
// With c5 and 20t it takes 0.225.
constexpr float c4 = (2.0f * kPi) / 3.0f;
constexpr float c5 = (2.0f * kPi) / 4.5f;

float PowIn(float t, int n) {
  float r = 1.0f;
  for (int i = 0; i < n; ++i) r *= t;
  return r;
}
float PowOut(float t, int n) { return 1.0f - PowIn(1.0f - t, n); }
float PowInOut(float t, int n) {
  if (t < 0.5f) return PowIn(2.0f, n - 1) * PowIn(t, n);
  return 1.0f - PowIn(2.0f - 2.0f * t, n) / 2.0f;
}

// Four parabolas of equal steepness. As n1 equals d1 squared, the first reaches 1 at t = 1 / 2.75;
// the later ones bottom out at 0.75, 0.9375 and 0.984375 and touch 1 where they join.
float BounceOut(float t) {
  constexpr float n1 = 7.5625f;
  constexpr float d1 = 2.75f;
  if (t < 1.0f / d1) return n1 * t * t;
  if (t < 2.0f / d1) {
    t -= 1.5f / d1;
    return n1 * t * t + 0.75f;
  }
  if (t < 2.5f / d1) {
    t -= 2.25f / d1;
    return n1 * t * t + 0.9375f;
  }
  t -= 2.625f / d1;
  return n1 * t * t + 0.984375f;
}
}  // namespace

float Easing::Evaluate(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine: return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    case Ease::InQuad: return PowIn(t, 2);
    case Ease::OutQuad: return PowOut(t, 2);
    case Ease::InOutQuad: return PowInOut(t, 2);
    case Ease::InCubic: return PowIn(t, 3);
    case Ease::OutCubic: return PowOut(t, 3);
    case Ease::InOutCubic: return PowInOut(t, 3);
    case Ease::InQuart: return PowIn(t, 4);
    case Ease::OutQuart: return PowOut(t, 4);
    case Ease::InOutQuart: return PowInOut(t, 4);
    case Ease::InQuint: return PowIn(t, 5);
    case Ease::OutQuint: return PowOut(t, 5);
    case Ease::InOutQuint: return PowInOut(t, 5);
    // The power is still about 0.001 at t = 0, so the endpoint is returned exactly; the other Expo
    // and Elastic cases do likewise.
    case Ease::InExpo: return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OutExpo: return t == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      if (t == 0.0f) return 0.0f;
      if (t == 1.0f) return 1.0f;
      return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f : (2.0f - std::pow(2.0f, 10.0f - 20.0f * t)) / 2.0f;
    // Past t = 1 the root's argument is negative and the result is NaN, so t must stay in range.
    case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
      return t < 0.5f ? (1.0f - std::sqrt(1.0f - (2.0f * t) * (2.0f * t))) / 2.0f
                      : (std::sqrt(1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t)) + 1.0f) / 2.0f;
    case Ease::InElastic:
      if (t == 0.0f || t == 1.0f) return t;
      return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * c4);
    case Ease::OutElastic:
      if (t == 0.0f || t == 1.0f) return t;
      return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * c4) + 1.0f;
    case Ease::InOutElastic:
      if (t == 0.0f || t == 1.0f) return t;
      return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * c5)) / 2.0f
                      : (std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * c5)) / 2.0f + 1.0f;
    case Ease::InBack: return c3 * t * t * t - c1 * t * t;
    case Ease::OutBack: {
      float u = t - 1.0f;
      return 1.0f + c3 * u * u * u + c1 * u * u;
    }
    // Both halves give 0.5 at the middle, where u is 1 in the first and -1 in the second.
    case Ease::InOutBack: {
      if (t < 0.5f) {
        float u = 2.0f * t;
        return (u * u * ((c2 + 1.0f) * u - c2)) / 2.0f;
      }
      float u = 2.0f * t - 2.0f;
      return (u * u * ((c2 + 1.0f) * u + c2) + 2.0f) / 2.0f;
    }
    // Bounce run backwards and upside down: t = 0.25 gives 1 - BounceOut(0.75), about 0.027.
    case Ease::InBounce: return 1.0f - BounceOut(1.0f - t);
    case Ease::OutBounce: return BounceOut(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1.0f - BounceOut(1.0f - 2.0f * t)) / 2.0f : (1.0f + BounceOut(2.0f * t - 1.0f)) / 2.0f;
  }
  // Reached only by a value outside the enum, which then acts as Linear.
  return t;
}

const char* Easing::Name(Ease ease) {
  // Indexed by the enum's value, so the order must match Ease exactly.
  static const char* names[] = {"Linear",     "InSine",     "OutSine",    "InOutSine",    "InQuad",    "OutQuad",
                                "InOutQuad",  "InCubic",    "OutCubic",   "InOutCubic",   "InQuart",   "OutQuart",
                                "InOutQuart", "InQuint",    "OutQuint",   "InOutQuint",   "InExpo",    "OutExpo",
                                "InOutExpo",  "InCirc",     "OutCirc",    "InOutCirc",    "InElastic", "OutElastic",
                                "InOutElastic", "InBack",   "OutBack",    "InOutBack",    "InBounce",  "OutBounce",
                                "InOutBounce"};
  int i = static_cast<int>(ease);
  return i >= 0 && i < kCount ? names[i] : "?";
}

}  // namespace engine
