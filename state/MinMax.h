#pragma once
// A float range set in design data, with a random draw and interpolation.
#include <algorithm>

#include "engine/core/Random.h"

struct MinMax {
  float Min = 0.0f;
  float Max = 0.0f;
  MinMax() = default;
  MinMax(float min, float max) : Min(min), Max(max) {}
  // Uniform between Min and Max, both ends possible.
  float GetRandom() const { return engine::Random::Range(Min, Max); }
  float GetLerp(float t) const { return Min + (Max - Min) * std::clamp(t, 0.0f, 1.0f); }
  template <class V>
  void Visit(V& v) {
    v("Min", Min);
    v("Max", Max);
  }
};
