/*
 * Holds two corner vectors and blends between them.
 */
#pragma once
// A range of 3D vectors, interpolated per component.
#include <algorithm>

#include "engine/core/Vector3.h"

struct MinMaxVector3 {
  engine::Vector3 Min;
  engine::Vector3 Max;
  MinMaxVector3() = default;
  MinMaxVector3(const engine::Vector3& min, const engine::Vector3& max) : Min(min), Max(max) {}
  engine::Vector3 GetLerp(float t) const {
    // Clamped once for all components: with x from 2 to 6, t = 0.25 gives 3 and t = 1.5 gives 6.
    t = std::clamp(t, 0.0f, 1.0f);
    return engine::Vector3(Min.x + (Max.x - Min.x) * t, Min.y + (Max.y - Min.y) * t, Min.z + (Max.z - Min.z) * t);
  }
  template <class V>
  void Visit(V& v) {
    v("Min", Min);
    v("Max", Max);
  }
};
