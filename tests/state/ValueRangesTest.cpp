// Value ranges: integer draws include both ends, interpolation clamps its parameter.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "state/MinMax.h"
#include "state/MinMaxInt.h"
#include "state/MinMaxVector3.h"

using namespace engine;

TEST(ValueRanges, DrawsAndInterpolation) {
  engine::Engine e;
  // With both ends equal, one value is legal, so a draw that strayed past either end would show
  // here.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(MinMaxInt(3, 3).GetRandom(), 3);
  bool seen1 = false, seen2 = false;
  // If both values are equally likely, 200 draws miss one of them with a chance of 2 in 2^200.
  for (int i = 0; i < 200; ++i) {
    const int v = MinMaxInt(1, 2).GetRandom();
    ASSERT_TRUE(v == 1 || v == 2) << v;
    (v == 1 ? seen1 : seen2) = true;
  }
  EXPECT_TRUE(seen1);
  EXPECT_TRUE(seen2);
  // Without the clamp, 1.5 would give 2 + 1.5 * 2 = 5 and -1 would give 0.
  EXPECT_EQ(MinMax(2, 4).GetLerp(1.5f), 4.0f);
  EXPECT_EQ(MinMax(2, 4).GetLerp(-1.0f), 2.0f);
  EXPECT_EQ(MinMax(2, 4).GetLerp(0.25f), 2.5f);
  const MinMaxVector3 v(Vector3(0, 0, 0), Vector3(2, 4, 8));
  EXPECT_EQ(v.GetLerp(0.5f), Vector3(1, 2, 4));
  EXPECT_EQ(v.GetLerp(3.0f), Vector3(2, 4, 8));
}
