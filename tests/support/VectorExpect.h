/*
 * Builds gtest assertion results from component comparisons, so that a plain true-or-false check
 * still shows the values. VectorsNear uses an absolute tolerance per component, XYFloatEq a
 * distance counted in float steps; both print through VectorText.
 */
#pragma once
// Vector comparisons for EXPECT_TRUE / ASSERT_TRUE: a failure names both vectors, at the caller's line.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <sstream>
#include <string>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace nztest {

inline std::string VectorText(const engine::Vector2& v) {
  // Streams print six significant digits by default, so two vectors that differ only beyond that
  // look the same in a message.
  std::ostringstream out;
  out << "(" << v.x << ", " << v.y << ")";
  return out.str();
}
inline std::string VectorText(const engine::Vector3& v) {
  std::ostringstream out;
  out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
  return out.str();
}

// Every component within `tolerance`.
inline ::testing::AssertionResult VectorsNear(const engine::Vector2& got, const engine::Vector2& want,
                                              float tolerance = 1e-5f) {
  // The bound is inclusive, and a NaN component fails. Between 128 and 256 neighbouring floats lie
  // about 1.5e-5 apart, so there the default tolerance accepts only equal values.
  if (std::fabs(got.x - want.x) <= tolerance && std::fabs(got.y - want.y) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << VectorText(got) << " is not within " << tolerance << " of "
                                       << VectorText(want);
}
inline ::testing::AssertionResult VectorsNear(const engine::Vector3& got, const engine::Vector3& want,
                                              float tolerance = 1e-5f) {
  if (std::fabs(got.x - want.x) <= tolerance && std::fabs(got.y - want.y) <= tolerance &&
      std::fabs(got.z - want.z) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << VectorText(got) << " is not within " << tolerance << " of "
                                       << VectorText(want);
}

// x and y equal to within a few units in the last place, as EXPECT_FLOAT_EQ compares.
inline ::testing::AssertionResult XYFloatEq(const engine::Vector3& got, float x, float y) {
  // gtest's own comparison allows 4 steps between floats and never matches NaN; z is printed but
  // not compared.
  const ::testing::internal::FloatingPoint<float> gx(got.x), gy(got.y);
  if (gx.AlmostEquals(::testing::internal::FloatingPoint<float>(x)) &&
      gy.AlmostEquals(::testing::internal::FloatingPoint<float>(y)))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "x, y of " << VectorText(got) << " are not " << x << ", " << y;
}

}  // namespace nztest
