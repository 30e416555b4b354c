/*
 * Raises an event whose first handler removes the second: the running raise still calls both, the
 * next doesn't.
 */
#include <gtest/gtest.h>

#include "engine/core/Event.h"

TEST(Smoke, EventRaisesSnapshot) {
  engine::Event<int> e;
  int sum = 0;
  engine::EventToken second = 0;
  e.Add([&](int v) {
    sum += v;
    e.Remove(second);
  });
  second = e.Add([&](int v) { sum += 10 * v; });
  e.Raise(1);
  EXPECT_EQ(sum, 11);
  e.Raise(1);
  EXPECT_EQ(sum, 12);
}
