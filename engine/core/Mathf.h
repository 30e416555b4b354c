#pragma once
// Scalar maths shared by the engine and the game. Everything is single precision on purpose:
// the game's numbers were tuned in float, and -ffp-contract=off keeps results identical across
// builds. Angles are degrees unless a name says otherwise.
#include <climits>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <span>
#include <type_traits>

namespace engine {

namespace detail {
// Out-of-range component access on a vector/colour/matrix: logged, never a stray memory read.
void ReportIndexOutOfRange(const char* type, int index);
// Where writes through a bad index land (reset to 0 on every call), so they corrupt nothing.
float& DiscardedComponent();
}  // namespace detail

struct Mathf {
  static constexpr float PI = 3.14159265358979323846f;
  static constexpr float Deg2Rad = PI * 2.0f / 360.0f;
  static constexpr float Rad2Deg = 1.0f / Deg2Rad;
  // Smallest positive (denormal) float, used as the floor of Approximately's tolerance.
  static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
  static constexpr float Infinity = std::numeric_limits<float>::infinity();
  static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

  static constexpr float Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
  }
  static constexpr int Clamp(int value, int min, int max) {
    return value < min ? min : (value > max ? max : value);
  }
  static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

  static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  // Where value sits between a and b, clamped to 0..1; 0 for an empty range.
  static constexpr float InverseLerp(float a, float b, float value) {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
  }

  static constexpr float Abs(float f) { return f < 0.0f ? -f : (f == 0.0f ? 0.0f : f); }
  // INT_MIN has no positive counterpart and comes back unchanged (two's complement wrap).
  static constexpr int Abs(int v) { return v < 0 ? static_cast<int>(0u - static_cast<unsigned>(v)) : v; }
  static constexpr float Min(float a, float b) { return a < b ? a : b; }
  static constexpr float Max(float a, float b) { return a > b ? a : b; }
  static constexpr int Min(int a, int b) { return a < b ? a : b; }
  static constexpr int Max(int a, int b) { return a > b ? a : b; }
  // Over a list: 0 for an empty one.
  static constexpr float Min(std::initializer_list<float> v) { return MinOf(v.begin(), v.end()); }
  static constexpr float Max(std::initializer_list<float> v) { return MaxOf(v.begin(), v.end()); }
  static constexpr int Min(std::initializer_list<int> v) { return MinOf(v.begin(), v.end()); }
  static constexpr int Max(std::initializer_list<int> v) { return MaxOf(v.begin(), v.end()); }
  static constexpr float Min(std::span<const float> v) { return MinOf(v.begin(), v.end()); }
  static constexpr float Max(std::span<const float> v) { return MaxOf(v.begin(), v.end()); }
  static constexpr int Min(std::span<const int> v) { return MinOf(v.begin(), v.end()); }
  static constexpr int Max(std::span<const int> v) { return MaxOf(v.begin(), v.end()); }

  // 1 for zero and positives, -1 for negatives.
  static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

  static float Sqrt(float f) { return std::sqrt(f); }
  static float Pow(float f, float p) { return std::pow(f, p); }
  static float Exp(float f) { return std::exp(f); }
  static float Log(float f) { return std::log(f); }
  static float Log(float f, float base) { return std::log(f) / std::log(base); }
  static float Log10(float f) { return std::log10(f); }
  static float Sin(float f) { return std::sin(f); }
  static float Cos(float f) { return std::cos(f); }
  static float Tan(float f) { return std::tan(f); }
  static float Asin(float f) { return std::asin(f); }
  static float Acos(float f) { return std::acos(f); }
  static float Atan(float f) { return std::atan(f); }
  static float Atan2(float y, float x) { return std::atan2(y, x); }
  static float Floor(float f) { return std::floor(f); }
  static float Ceil(float f) { return std::ceil(f); }

  // Round half to even (0.5 -> 0, 1.5 -> 2, -0.5 -> -0), independent of the FPU rounding mode.
  static float Round(float f) {
    if (!(std::fabs(f) < 8388608.0f)) return f;  // NaN, infinities and floats that are already whole
    float lower = std::floor(f);
    float frac = f - lower;  // exact below 2^23
    float r;
    if (frac > 0.5f) {
      r = lower + 1.0f;
    } else if (frac < 0.5f) {
      r = lower;
    } else {
      r = std::fmod(lower, 2.0f) == 0.0f ? lower : lower + 1.0f;
    }
    return std::copysign(r, f);
  }
  // The *ToInt functions saturate at the int range and map NaN to 0 rather than overflow.
  static int RoundToInt(float f) { return ToIntSaturated(Round(f)); }
  static int FloorToInt(float f) { return ToIntSaturated(std::floor(f)); }
  static int CeilToInt(float f) { return ToIntSaturated(std::ceil(f)); }

  // |a - b| within a millionth of the larger magnitude (with a floor of 8 denormals).
  static bool Approximately(float a, float b) {
    return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
  }

  // t wrapped into [0, length]; the result can equal length only through float rounding.
  static float Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
  }
  // Bounces t between 0 and length.
  static float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
  }
  // Shortest difference from current to target, in (-180, 180].
  static float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
  }
  // Lerp along the shortest way round; t clamped.
  static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

  // Steps current toward target by at most maxDelta (a negative maxDelta moves away).
  static float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
  }
  // MoveTowards for angles: takes the short way round and lands exactly on target.
  static float MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
  }

  // Hermite ease between from and to; t clamped.
  static constexpr float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
  }

  // Critically damped spring toward target. Speed is capped at maxSpeed and the result never
  // passes the target; currentVelocity carries the spring between calls.
  static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                          float maxSpeed, float deltaTime) {
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float k = omega * deltaTime;
    float decay = 1.0f / (1.0f + k + 0.48f * k * k + 0.235f * k * k * k);
    float change = current - target;
    float originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
      output = originalTo;
      currentVelocity = 0.0f;
    }
    return output;
  }
  // SmoothDamp for angles, toward the nearest equivalent of target.
  static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                               float maxSpeed, float deltaTime) {
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
  }

  static constexpr bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }
  // Smallest power of two >= value; 0 for value <= 0, capped at 2^30.
  static constexpr int NextPowerOfTwo(int value) {
    if (value <= 0) return 0;
    if (value > (1 << 30)) return 1 << 30;
    int p = 1;
    while (p < value) p <<= 1;
    return p;
  }
  // Nearest power of two (ties go up); 0 for value <= 0.
  static constexpr int ClosestPowerOfTwo(int value) {
    if (value <= 0) return 0;
    int next = NextPowerOfTwo(value);
    int prev = next >> 1;
    if (prev == 0 || next < value) return next;
    return (value - prev < next - value) ? prev : next;
  }

  // sRGB transfer curve, for colour values in 0..1.
  static float GammaToLinearSpace(float value) {
    if (value <= 0.04045f) return value / 12.92f;
    return std::pow((value + 0.055f) / 1.055f, 2.4f);
  }
  static float LinearToGammaSpace(float value) {
    if (value <= 0.0031308f) return value * 12.92f;
    return 1.055f * std::pow(value, 1.0f / 2.4f) - 0.055f;
  }

 private:
  template <class It>
  static constexpr auto MinOf(It first, It last) -> std::remove_cvref_t<decltype(*first)> {
    if (first == last) return 0;
    auto m = *first;
    for (++first; first != last; ++first) m = *first < m ? *first : m;
    return m;
  }
  template <class It>
  static constexpr auto MaxOf(It first, It last) -> std::remove_cvref_t<decltype(*first)> {
    if (first == last) return 0;
    auto m = *first;
    for (++first; first != last; ++first) m = *first > m ? *first : m;
    return m;
  }
  static int ToIntSaturated(float whole) {
    if (std::isnan(whole)) return 0;
    if (whole >= 2147483648.0f) return INT_MAX;
    if (whole < -2147483648.0f) return INT_MIN;
    return static_cast<int>(whole);
  }
};

}  // namespace engine
