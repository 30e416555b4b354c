/*
 * Supplies 2D float arithmetic as a small value type: operators and static helpers return new
 * vectors, while Set, the compound assignments and the member forms of Normalize and Scale change
 * the vector in place. Lengths are compared squared where possible, and the square root is taken
 * only when a real length is needed. SmoothDamp is the one helper with state between calls, held
 * in a velocity the caller owns.
 */
#pragma once
// 2D vector (screen and UI space, texture coordinates). +x right, +y up.
#include <cmath>

#include "engine/core/Mathf.h"

namespace engine {

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  // Only declared here, because a constexpr member of type Vector2 needs the struct to be
  // complete; the values follow below it.
  static const Vector2 zero;
  static const Vector2 one;
  static const Vector2 up;
  static const Vector2 down;
  static const Vector2 left;
  static const Vector2 right;
  static const Vector2 positiveInfinity;
  static const Vector2 negativeInfinity;

  float operator[](int i) const {
    switch (i) {
      case 0: return x;
      case 1: return y;
      default: detail::ReportIndexOutOfRange("Vector2", i); return 0.0f;
    }
  }
  float& operator[](int i) {
    switch (i) {
      case 0: return x;
      case 1: return y;
      // A reference must be returned even for a bad index, so it refers to a stand-alone float and
      // a write through it leaves x and y alone.
      default: detail::ReportIndexOutOfRange("Vector2", i); return detail::DiscardedComponent();
    }
  }

  constexpr void Set(float nx, float ny) { x = nx; y = ny; }

  constexpr float sqrMagnitude() const { return x * x + y * y; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  // Unit vector in the same direction; zero when the magnitude is 1e-5 or less.
  Vector2 normalized() const { return Normalize(*this); }
  void Normalize() { *this = Normalize(*this); }

  constexpr Vector2 operator+(const Vector2& b) const { return {x + b.x, y + b.y}; }
  constexpr Vector2 operator-(const Vector2& b) const { return {x - b.x, y - b.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  // Component-wise, as the 2D code uses it for scaling by sizes.
  constexpr Vector2 operator*(const Vector2& b) const { return {x * b.x, y * b.y}; }
  constexpr Vector2 operator/(const Vector2& b) const { return {x / b.x, y / b.y}; }
  constexpr Vector2 operator*(float d) const { return {x * d, y * d}; }
  constexpr Vector2 operator/(float d) const { return {x / d, y / d}; }
  constexpr Vector2& operator+=(const Vector2& b) { return *this = *this + b; }
  constexpr Vector2& operator-=(const Vector2& b) { return *this = *this - b; }
  constexpr Vector2& operator*=(float d) { return *this = *this * d; }
  constexpr Vector2& operator/=(float d) { return *this = *this / d; }
  // Equal when closer than 1e-5.
  constexpr bool operator==(const Vector2& b) const { return (*this - b).sqrMagnitude() < 1e-5f * 1e-5f; }
  // Shares the tolerance of ==, which is not transitive: x values 0, 0.8e-5 and 1.6e-5 match their
  // neighbours, yet the first and last differ.
  constexpr bool operator!=(const Vector2& b) const { return !(*this == b); }

  static Vector2 Normalize(const Vector2& v) {
    float m = v.magnitude();
    // (3, 4) has length 5 and gives (0.6, 0.8). A NaN length fails the comparison and also gives
    // zero.
    return m > 1e-5f ? v / m : Vector2{};
  }
  static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
  static float Distance(const Vector2& a, const Vector2& b) { return (a - b).magnitude(); }
  static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  // t outside 0..1 extrapolates: from (0, 0) to (10, 0), 1.5 gives (15, 0).
  static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  // Steps toward target by at most maxDistanceDelta, landing exactly on it.
  static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
    Vector2 to = target - current;
    float sqDist = to.sqrMagnitude();
    // The zero test guards the division below. The sign test is needed because squaring would make
    // a delta of -5 look like 5; a negative delta moves away from target instead.
    if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta)) {
      return target;
    }
    // From (0, 0) toward (3, 4) with a delta of 2.5: the distance is 5, so the step is (1.5, 2).
    return current + to / std::sqrt(sqDist) * maxDistanceDelta;
  }
  static Vector2 ClampMagnitude(const Vector2& v, float maxLength) {
    // (6, 8) limited to 5 becomes (3, 4). An infinite limit leaves a finite vector as it is.
    if (v.sqrMagnitude() > maxLength * maxLength) return v.normalized() * maxLength;
    return v;
  }
  static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
  constexpr void Scale(const Vector2& b) { x *= b.x; y *= b.y; }
  // Works per component, so the result may be neither input: (1, 5) and (3, 2) give (1, 2).
  static constexpr Vector2 Min(const Vector2& a, const Vector2& b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
  }
  static constexpr Vector2 Max(const Vector2& a, const Vector2& b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
  }
  // Unsigned angle in degrees, 0 when either vector is zero.
  static float Angle(const Vector2& from, const Vector2& to) {
    return std::fabs(SignedAngle(from, to));
  }
  // Angle in degrees, positive counter-clockwise (from +x toward +y), in [-180, 180].
  static float SignedAngle(const Vector2& from, const Vector2& to) {
    float cross = from.x * to.y - from.y * to.x;
    // cross and dot carry the sine and cosine scaled by the same two lengths, so the inputs need
    // not be unit vectors. From right to up they are 1 and 0, giving 90.
    return std::atan2(cross, Dot(from, to)) * Mathf::Rad2Deg;
  }
  // The vector rotated 90 degrees counter-clockwise.
  static constexpr Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }
  // normal must have unit length: (1, -1) reflected on up gives (1, 1).
  static constexpr Vector2 Reflect(const Vector2& direction, const Vector2& normal) {
    return direction - normal * (2.0f * Dot(normal, direction));
  }
  // Mathf::SmoothDamp for vectors: the speed cap applies to the vector's length.
  static Vector2 SmoothDamp(const Vector2& current, Vector2 target, Vector2& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    // Keeps omega finite when smoothTime is zero or negative.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float k = omega * deltaTime;
    // Approximates exp(-k): k = 0.5 gives about 0.606.
    float decay = 1.0f / (1.0f + k + 0.48f * k * k + 0.235f * k * k * k);
    Vector2 change = current - target;
    Vector2 originalTo = target;
    change = ClampMagnitude(change, maxSpeed * smoothTime);
    // Moves the working target so that it still lies exactly change away after the cap; originalTo
    // keeps the real one for the overshoot test.
    target = current - change;
    Vector2 temp = (currentVelocity + change * omega) * deltaTime;
    // Written back for the next step, so the caller must pass the same variable each time.
    currentVelocity = (currentVelocity - temp * omega) * decay;
    Vector2 output = target + (change + temp) * decay;
    // Positive once output lies beyond the real target as seen from current; it then snaps there
    // and stops, so it cannot oscillate.
    if (Dot(originalTo - current, output - originalTo) > 0.0f) {
      output = originalTo;
      currentVelocity = Vector2{};
    }
    return output;
  }
};

// Lets the scalar stand on the left, which a member operator cannot do.
constexpr Vector2 operator*(float d, const Vector2& v) { return v * d; }

inline constexpr Vector2 Vector2::zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::one{1.0f, 1.0f};
inline constexpr Vector2 Vector2::up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::down{0.0f, -1.0f};
inline constexpr Vector2 Vector2::left{-1.0f, 0.0f};
inline constexpr Vector2 Vector2::right{1.0f, 0.0f};
inline constexpr Vector2 Vector2::positiveInfinity{Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector2 Vector2::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity};

}  // namespace engine
