/*
 * Keeps keys sorted by time with one key per time, and finds a value by a binary search for the
 * two keys around the requested time. The factories differ only in their keys and interpolation
 * mode, and Evaluate depends on the order that AddKey maintains.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys, CurveInterpolation mode) : mode_(mode) {
  // Going through AddKey sorts the input; of two keys with equal times the later one wins.
  for (const auto& k : keys) AddKey(k);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}}, CurveInterpolation::Linear);
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  // Zero slopes at both ends give the slow start and stop. From 0 to 10, a quarter of the way
  // yields 1.5625.
  return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}}, CurveInterpolation::Hermite);
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
  return AnimationCurve({{t0, value, 0, 0}, {t1, value, 0, 0}}, CurveInterpolation::Constant);
}

AnimationCurve AnimationCurve::Polyline(const std::vector<std::pair<float, float>>& points) {
  AnimationCurve c;
  c.mode_ = CurveInterpolation::Linear;
  for (auto [t, v] : points) c.AddKey(t, v);
  return c;
}

AnimationCurve AnimationCurve::Steps(const std::vector<std::pair<float, float>>& points) {
  AnimationCurve c = Polyline(points);
  c.mode_ = CurveInterpolation::Constant;
  return c;
}

int AnimationCurve::AddKey(const Keyframe& key) {
  auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                             [](const Keyframe& k, float t) { return k.time < t; });
  if (it != keys_.end() && it->time == key.time) {
    *it = key;
  } else {
    it = keys_.insert(it, key);
  }
  return static_cast<int>(it - keys_.begin());
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // Strictly between the end keys, the first later key exists and has one before it, so `hi - 1`
  // is valid.
  auto hi = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *hi;
  const Keyframe& a = *(hi - 1);
  float dt = b.time - a.time;
  if (dt <= 0.0f) return b.value;
  // With keys (1, 10) and (3, 20), time 1.5 gives s = 0.25, and linear mode returns 12.5.
  float s = (time - a.time) / dt;
  switch (mode_) {
    case CurveInterpolation::Constant: return a.value;
    case CurveInterpolation::Linear: return a.value + (b.value - a.value) * s;
    case CurveInterpolation::Hermite: break;
  }
  float s2 = s * s, s3 = s2 * s;
  float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  float h10 = s3 - 2.0f * s2 + s;
  float h01 = -2.0f * s3 + 3.0f * s2;
  float h11 = s3 - s2;
  // Tangents are slopes per unit of time while s runs from 0 to 1, hence the factor dt.
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace engine
