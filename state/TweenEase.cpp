#include "state/TweenEase.h"

#include <cmath>

namespace {
constexpr float kPi = 3.1415927f;
constexpr float c1 = 1.70158f;
constexpr float c2 = c1 * 1.525f;
constexpr float c3 = c1 + 1.0f;
constexpr float c4 = (2.0f * kPi) / 3.0f;
constexpr float c5 = (2.0f * kPi) / 4.5f;

float PowN(float x, int n) {
  float r = 1.0f;
  for (int i = 0; i < n; ++i) r *= x;
  return r;
}
float PowIn(float t, int n) { return PowN(t, n); }
float PowOut(float t, int n) { return 1.0f - PowN(1.0f - t, n); }
float PowInOut(float t, int n) {
  return t < 0.5f ? PowN(2.0f, n - 1) * PowN(t, n) : 1.0f - PowN(2.0f - 2.0f * t, n) / 2.0f;
}
float Exp2(float x) { return std::pow(2.0f, x); }
}  // namespace

float TweenEase::Linear(float t) { return t; }
float TweenEase::SineIn(float t) { return 1.0f - std::cos(t * kPi / 2.0f); }
float TweenEase::SineOut(float t) { return std::sin(t * kPi / 2.0f); }
float TweenEase::SineInOut(float t) { return -(std::cos(kPi * t) - 1.0f) / 2.0f; }
float TweenEase::QuadIn(float t) { return PowIn(t, 2); }
float TweenEase::QuadOut(float t) { return PowOut(t, 2); }
float TweenEase::QuadInOut(float t) { return PowInOut(t, 2); }
float TweenEase::CubicIn(float t) { return PowIn(t, 3); }
float TweenEase::CubicOut(float t) { return PowOut(t, 3); }
float TweenEase::CubicInOut(float t) { return PowInOut(t, 3); }
float TweenEase::QuartIn(float t) { return PowIn(t, 4); }
float TweenEase::QuartOut(float t) { return PowOut(t, 4); }
float TweenEase::QuartInOut(float t) { return PowInOut(t, 4); }
float TweenEase::QuintIn(float t) { return PowIn(t, 5); }
float TweenEase::QuintOut(float t) { return PowOut(t, 5); }
float TweenEase::QuintInOut(float t) { return PowInOut(t, 5); }

float TweenEase::ExpoIn(float t) { return t == 0.0f ? 0.0f : Exp2(10.0f * t - 10.0f); }
float TweenEase::ExpoOut(float t) { return t == 1.0f ? 1.0f : 1.0f - Exp2(-10.0f * t); }
float TweenEase::ExpoInOut(float t) {
  if (t == 0.0f) return 0.0f;
  if (t == 1.0f) return 1.0f;
  return t < 0.5f ? Exp2(20.0f * t - 10.0f) / 2.0f : (2.0f - Exp2(10.0f - 20.0f * t)) / 2.0f;
}

float TweenEase::CircIn(float t) { return 1.0f - std::sqrt(1.0f - t * t); }
float TweenEase::CircOut(float t) { return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f)); }
float TweenEase::CircInOut(float t) {
  return t < 0.5f ? (1.0f - std::sqrt(1.0f - (2.0f * t) * (2.0f * t))) / 2.0f
                  : (std::sqrt(1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t)) + 1.0f) / 2.0f;
}

float TweenEase::BackIn(float t) { return c3 * t * t * t - c1 * t * t; }
float TweenEase::BackOut(float t) {
  const float u = t - 1.0f;
  return 1.0f + c3 * u * u * u + c1 * u * u;
}
float TweenEase::BackInOut(float t) {
  if (t < 0.5f) {
    const float u = 2.0f * t;
    return (u * u * ((c2 + 1.0f) * u - c2)) / 2.0f;
  }
  const float u = 2.0f * t - 2.0f;
  return (u * u * ((c2 + 1.0f) * u + c2) + 2.0f) / 2.0f;
}

float TweenEase::ElasticIn(float t) {
  if (t == 0.0f) return 0.0f;
  if (t == 1.0f) return 1.0f;
  return -Exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * c4);
}
float TweenEase::ElasticOut(float t) {
  if (t == 0.0f) return 0.0f;
  if (t == 1.0f) return 1.0f;
  return Exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * c4) + 1.0f;
}
float TweenEase::ElasticInOut(float t) {
  if (t == 0.0f) return 0.0f;
  if (t == 1.0f) return 1.0f;
  return t < 0.5f ? -(Exp2(20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * c5)) / 2.0f
                  : (Exp2(-20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * c5)) / 2.0f + 1.0f;
}

float TweenEase::BounceOut(float t) {
  constexpr float n1 = 7.5625f;
  constexpr float d1 = 2.75f;
  if (t < 1.0f / d1) return n1 * t * t;
  if (t < 2.0f / d1) {
    const float u = t - 1.5f / d1;
    return n1 * u * u + 0.75f;
  }
  if (t < 2.5f / d1) {
    const float u = t - 2.25f / d1;
    return n1 * u * u + 0.9375f;
  }
  const float u = t - 2.625f / d1;
  return n1 * u * u + 0.984375f;
}
float TweenEase::BounceIn(float t) { return 1.0f - BounceOut(1.0f - t); }
float TweenEase::BounceInOut(float t) {
  return t < 0.5f ? (1.0f - BounceOut(1.0f - 2.0f * t)) / 2.0f : (1.0f + BounceOut(2.0f * t - 1.0f)) / 2.0f;
}

namespace {
using Curve = float (*)(float);
Curve CurveOf(TweenEase::EaseType ease) {
  using E = TweenEase::EaseType;
  switch (ease) {
    case E::Linear: return &TweenEase::Linear;
    case E::SineIn: return &TweenEase::SineIn;
    case E::SineOut: return &TweenEase::SineOut;
    case E::SineInOut: return &TweenEase::SineInOut;
    case E::QuadIn: return &TweenEase::QuadIn;
    case E::QuadOut: return &TweenEase::QuadOut;
    case E::QuadInOut: return &TweenEase::QuadInOut;
    case E::CubicIn: return &TweenEase::CubicIn;
    case E::CubicOut: return &TweenEase::CubicOut;
    case E::CubicInOut: return &TweenEase::CubicInOut;
    case E::QuartIn: return &TweenEase::QuartIn;
    case E::QuartOut: return &TweenEase::QuartOut;
    case E::QuartInOut: return &TweenEase::QuartInOut;
    case E::QuintIn: return &TweenEase::QuintIn;
    case E::QuintOut: return &TweenEase::QuintOut;
    case E::QuintInOut: return &TweenEase::QuintInOut;
    case E::ExpoIn: return &TweenEase::ExpoIn;
    case E::ExpoOut: return &TweenEase::ExpoOut;
    case E::ExpoInOut: return &TweenEase::ExpoInOut;
    case E::CircIn: return &TweenEase::CircIn;
    case E::CircOut: return &TweenEase::CircOut;
    case E::CircInOut: return &TweenEase::CircInOut;
    case E::BackIn: return &TweenEase::BackIn;
    case E::BackOut: return &TweenEase::BackOut;
    case E::BackInOut: return &TweenEase::BackInOut;
    case E::ElasticIn: return &TweenEase::ElasticIn;
    case E::ElasticOut: return &TweenEase::ElasticOut;
    case E::ElasticInOut: return &TweenEase::ElasticInOut;
    case E::BounceIn: return &TweenEase::BounceIn;
    case E::BounceOut: return &TweenEase::BounceOut;
    case E::BounceInOut: return &TweenEase::BounceInOut;
  }
  return nullptr;
}
}  // namespace

float TweenEase::Apply(EaseType ease, float t) {
  Curve curve = CurveOf(ease);
  return curve ? curve(t) : 0.0f;
}

engine::EaseFunction TweenEase::Function(EaseType ease) {
  Curve curve = CurveOf(ease);
  if (!curve) return [](float) { return 0.0f; };
  return [curve](float t) { return curve(t); };
}
