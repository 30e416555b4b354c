#pragma once
// A keyframed float curve. Between keys it interpolates linearly, by cubic Hermite with each key's
// tangents, or holds the earlier key (constant). Outside the keys it holds the end values.
#include <vector>

namespace engine {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;   // slope arriving at the key
  float outTangent = 0.0f;  // slope leaving the key
};

enum class CurveInterpolation { Hermite, Linear, Constant };

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys, CurveInterpolation mode = CurveInterpolation::Hermite);

  // Two-key curves.
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static AnimationCurve Constant(float timeStart, float timeEnd, float value);
  // Keys (time, value) joined by straight lines.
  static AnimationCurve Polyline(const std::vector<std::pair<float, float>>& points);
  // Keys (time, value) that hold until the next key (on/off switches).
  static AnimationCurve Steps(const std::vector<std::pair<float, float>>& points);

  // Inserts a key in time order (a key at an existing time replaces it). Returns its index.
  int AddKey(const Keyframe& key);
  int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0.0f, 0.0f}); }
  float Evaluate(float time) const;

  const std::vector<Keyframe>& keys() const { return keys_; }
  int length() const { return static_cast<int>(keys_.size()); }
  bool empty() const { return keys_.empty(); }
  // Time of the last key (0 without keys).
  float lastTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }
  CurveInterpolation interpolation() const { return mode_; }
  void SetInterpolation(CurveInterpolation mode) { mode_ = mode; }

 private:
  std::vector<Keyframe> keys_;
  CurveInterpolation mode_ = CurveInterpolation::Hermite;
};

}  // namespace engine
