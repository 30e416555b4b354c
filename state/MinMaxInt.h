#pragma once
// An integer range set in design data, with a random draw.
#include "engine/core/Random.h"

struct MinMaxInt {
  int Min = 0;
  int Max = 0;
  MinMaxInt() = default;
  MinMaxInt(int min, int max) : Min(min), Max(max) {}
  // Uniform from Min to Max, both included.
  int GetRandom() const { return engine::Random::Range(Min, Max + 1); }
  template <class V>
  void Visit(V& v) {
    v("Min", Min);
    v("Max", Max);
  }
};
