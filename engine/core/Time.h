#pragma once
// Frame and game time of the current engine.
#include <cstdint>

namespace engine {

class Time {
 public:
  // Scaled seconds of this frame (clamped at maximumDeltaTime); inside a fixed step, the fixed dt.
  static float deltaTime();
  static float unscaledDeltaTime();
  static float smoothDeltaTime();
  static float time();
  static float unscaledTime();
  // Real time since start-up, live (may be read mid-frame).
  static float realtimeSinceStartup();
  static double realtimeSinceStartupAsDouble();
  static float fixedDeltaTime();
  static int frameCount();
  static float timeScale();
  // 0 freezes scaled time, scaled waits, delayed calls and physics; real time goes on.
  static void SetTimeScale(float scale);
  static bool inFixedTimeStep();
  // Wall clock of the engine's clock.
  static std::int64_t UtcNowMillis();
  static int UtcOffsetMinutes();
};

}  // namespace engine
