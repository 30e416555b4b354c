#pragma once
// The game's easing curves by enumeration value: normalised time (0..1) to eased progress. The curves
// are the engine's (engine::Easing); this maps the game's numbering onto them. Function() hands a
// curve to the engine's tweens as a custom ease.
#include "engine/anim/Easing.h"

class TweenEase {
 public:
  // The tens digit names the family, the units digit the variant (0 In, 1 Out, 2 InOut).
  enum class EaseType : int {
    Linear = 0,
    SineIn = 10, SineOut = 11, SineInOut = 12,
    QuadIn = 20, QuadOut = 21, QuadInOut = 22,
    CubicIn = 30, CubicOut = 31, CubicInOut = 32,
    QuartIn = 40, QuartOut = 41, QuartInOut = 42,
    QuintIn = 50, QuintOut = 51, QuintInOut = 52,
    ExpoIn = 60, ExpoOut = 61, ExpoInOut = 62,
    CircIn = 70, CircOut = 71, CircInOut = 72,
    BackIn = 80, BackOut = 81, BackInOut = 82,
    ElasticIn = 90, ElasticOut = 91, ElasticInOut = 92,
    BounceIn = 100, BounceOut = 101, BounceInOut = 102,
  };

  // The curve's value at t; a value outside the enumeration gives 0.
  static float Apply(EaseType ease, float t);
  // The curve as an engine ease (Tweener::SetEase); an unknown value eases to 0 throughout.
  static engine::EaseFunction Function(EaseType ease);

  static float Linear(float t);
  static float SineIn(float t);
  static float SineOut(float t);
  static float SineInOut(float t);
  static float QuadIn(float t);
  static float QuadOut(float t);
  static float QuadInOut(float t);
  static float CubicIn(float t);
  static float CubicOut(float t);
  static float CubicInOut(float t);
  static float QuartIn(float t);
  static float QuartOut(float t);
  static float QuartInOut(float t);
  static float QuintIn(float t);
  static float QuintOut(float t);
  static float QuintInOut(float t);
  static float ExpoIn(float t);
  static float ExpoOut(float t);
  static float ExpoInOut(float t);
  static float CircIn(float t);
  static float CircOut(float t);
  static float CircInOut(float t);
  static float BackIn(float t);
  static float BackOut(float t);
  static float BackInOut(float t);
  static float ElasticIn(float t);
  static float ElasticOut(float t);
  static float ElasticInOut(float t);
  static float BounceIn(float t);
  static float BounceOut(float t);
  static float BounceInOut(float t);
};
