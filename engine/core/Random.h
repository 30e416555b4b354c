#pragma once
// The engine's one shared random generator. It is our own xorshift128, so a seed gives the same
// sequence on every platform and library version (saved runs and tests rely on that). Until the
// engine seeds it at start-up it runs from InitState(0). Not thread-safe: main thread only.
#include <cstdint>

#include "engine/core/Color.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

class Random {
 public:
  // The whole generator state: save it and restore it to replay a sequence.
  struct State {
    std::uint32_t s0 = 0;
    std::uint32_t s1 = 0;
    std::uint32_t s2 = 0;
    std::uint32_t s3 = 0;
    friend bool operator==(const State&, const State&) = default;
  };

  static void InitState(int seed);
  static State state();
  // An all-zero state would stall the generator, so it is taken as InitState(0).
  static void SetState(const State& s);

  // Uniform in [0, 1], both ends included.
  static float value();
  // Uniform between min and max, both included. With min > max the result lies in [max, min].
  static float Range(float min, float max);
  // Uniform in [min, max): max is never returned; min when max <= min.
  static int Range(int min, int max);

  // Uniform inside the unit disc / ball (boundary included), on the unit sphere.
  static Vector2 insideUnitCircle();
  static Vector3 insideUnitSphere();
  static Vector3 onUnitSphere();
  // Uniformly distributed over all rotations.
  static Quaternion rotation();
  // Hue, saturation, value and alpha each uniform in their ranges (all 0..1).
  static Color ColorHSV(float hueMin = 0.0f, float hueMax = 1.0f, float saturationMin = 0.0f,
                        float saturationMax = 1.0f, float valueMin = 0.0f, float valueMax = 1.0f,
                        float alphaMin = 1.0f, float alphaMax = 1.0f);

 private:
  static std::uint32_t NextUInt();
};

}  // namespace engine
