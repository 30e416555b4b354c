/*
 * Answers time queries from the current engine: most read its TimeState, while real and wall time
 * ask its clock directly. Values are kept as double and narrowed to float on return, except where
 * a double is offered.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

namespace {
TimeState& T() { return Engine::Get().time(); }
}  // namespace

// Code shared by frame and fixed updates can call this in both, as the step flag picks the value.
float Time::deltaTime() {
  const TimeState& t = T();
  return static_cast<float>(t.inFixedStep ? t.fixedDeltaTime : t.deltaTime);
}
float Time::unscaledDeltaTime() { return static_cast<float>(T().unscaledDeltaTime); }
// The stored average is unscaled, so the current scale is applied on reading.
float Time::smoothDeltaTime() { return static_cast<float>(T().smoothDeltaTime * T().timeScale); }
float Time::time() {
  const TimeState& t = T();
  return static_cast<float>(t.inFixedStep ? t.fixedTime : t.time);
}
float Time::unscaledTime() { return static_cast<float>(T().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(Engine::Get().clock().RealtimeSeconds()); }
double Time::realtimeSinceStartupAsDouble() { return Engine::Get().clock().RealtimeSeconds(); }
float Time::fixedDeltaTime() { return static_cast<float>(T().fixedDeltaTime); }
int Time::frameCount() { return static_cast<int>(T().frameCount); }
float Time::timeScale() { return static_cast<float>(T().timeScale); }
// Negative scales become 0, and so does NaN, because max keeps its first argument when the
// comparison fails.
void Time::SetTimeScale(float scale) { T().timeScale = std::max(0.0f, scale); }
bool Time::inFixedTimeStep() { return T().inFixedStep; }
std::int64_t Time::UtcNowMillis() { return Engine::Get().clock().UtcUnixMillis(); }
int Time::UtcOffsetMinutes() { return Engine::Get().clock().UtcOffsetMinutes(); }

}  // namespace engine
