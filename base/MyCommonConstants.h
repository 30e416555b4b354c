#pragma once
// Constants shared by the base library, and its own random generator (kept apart from the engine's
// generator so library draws never shift a sequence the game replays).
#include <random>

namespace BRISEL {

class MyCommonConstants {
 public:
  // One generator for the whole library, seeded from the clock when first used. Main thread only.
  static std::mt19937& SystemRandom();
  // Uniform in [0, 1), never 1.
  static double NextDouble();
};

}  // namespace BRISEL
