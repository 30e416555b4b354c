/*
 * Supplies 3D float arithmetic in the same style as Vector2, to which it converts implicitly in
 * both directions. Cross fixes the handedness that the signed angle relies on, and the projection
 * and angle helpers are built from Cross and Dot. Slerp turns a direction and scales its length
 * separately, with fallbacks where the turning plane is undefined. SmoothDamp keeps its state in
 * the caller's velocity, so that variable must persist between steps.
 */
#pragma once
// 3D vector. The engine is left-handed: +x right, +y up, +z forward.
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Vector2.h"

namespace engine {

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  // z keeps its default of 0.
  constexpr Vector3(float x_, float y_) : x(x_), y(y_) {}
  // 2D <-> 3D: z is zeroed going up and dropped coming down.
  constexpr Vector3(const Vector2& v) : x(v.x), y(v.y) {}
  // Being implicit, this drops z without a cast. For + the left operand decides the result:
  // Vector3 + Vector2 gives a Vector3, the reverse order a Vector2.
  constexpr operator Vector2() const { return {x, y}; }

  static const Vector3 zero;
  static const Vector3 one;
  static const Vector3 up;
  static const Vector3 down;
  static const Vector3 left;
  static const Vector3 right;
  static const Vector3 forward;
  static const Vector3 back;
  static const Vector3 positiveInfinity;
  static const Vector3 negativeInfinity;

  float operator[](int i) const {
    switch (i) {
      case 0: return x;
      case 1: return y;
      case 2: return z;
      default: detail::ReportIndexOutOfRange("Vector3", i); return 0.0f;
    }
  }
  float& operator[](int i) {
    switch (i) {
      case 0: return x;
      case 1: return y;
      case 2: return z;
      // Writes through a bad index land in a separate float, never in x, y or z.
      default: detail::ReportIndexOutOfRange("Vector3", i); return detail::DiscardedComponent();
    }
  }

  constexpr void Set(float nx, float ny, float nz) { x = nx; y = ny; z = nz; }

  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  // Unit vector in the same direction; zero when the magnitude is 1e-5 or less.
  Vector3 normalized() const { return Normalize(*this); }
  void Normalize() { *this = Normalize(*this); }

  constexpr Vector3 operator+(const Vector3& b) const { return {x + b.x, y + b.y, z + b.z}; }
  constexpr Vector3 operator-(const Vector3& b) const { return {x - b.x, y - b.y, z - b.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  // Scaling by a number only; the component-wise product is Scale.
  constexpr Vector3 operator*(float d) const { return {x * d, y * d, z * d}; }
  constexpr Vector3 operator/(float d) const { return {x / d, y / d, z / d}; }
  constexpr Vector3& operator+=(const Vector3& b) { return *this = *this + b; }
  constexpr Vector3& operator-=(const Vector3& b) { return *this = *this - b; }
  constexpr Vector3& operator*=(float d) { return *this = *this * d; }
  constexpr Vector3& operator/=(float d) { return *this = *this / d; }
  // Equal when closer than 1e-5.
  constexpr bool operator==(const Vector3& b) const { return (*this - b).sqrMagnitude() < 1e-5f * 1e-5f; }
  // Uses the same tolerance as ==, so vectors a tiny step apart do not count as different.
  constexpr bool operator!=(const Vector3& b) const { return !(*this == b); }

  static Vector3 Normalize(const Vector3& v) {
    float m = v.magnitude();
    // The threshold avoids dividing by a length near zero, which would blow rounding noise up into
    // a direction. Callers can therefore get a zero vector back instead of a unit one.
    return m > 1e-5f ? v / m : Vector3{};
  }
  static constexpr float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Left-handed: Cross(forward, right) == up.
  static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
    // Swapping a and b flips the sign, and parallel inputs give zero. The length is |a||b| times
    // the sine of the angle between them, which the angle helpers use.
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
  static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  // t is not limited: 0 gives a, 1 gives about b, and values beyond continue along the line.
  static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
  // Steps toward target by at most maxDistanceDelta, landing exactly on it.
  static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    Vector3 to = target - current;
    float sqDist = to.sqrMagnitude();
    // Coinciding points must return here, as the step below divides by the distance. A negative
    // delta skips the distance test and steps away from target.
    if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta)) {
      return target;
    }
    return current + to / std::sqrt(sqDist) * maxDistanceDelta;
  }
  static Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    // Compares squares to avoid a square root for vectors already short enough.
    if (v.sqrMagnitude() > maxLength * maxLength) return v.normalized() * maxLength;
    return v;
  }
  static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  constexpr void Scale(const Vector3& b) { x *= b.x; y *= b.y; z *= b.z; }
  static constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
  }
  static constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
  }
  // Unsigned angle in degrees (0..180), 0 when either vector is zero. atan2 keeps small angles exact.
  static float Angle(const Vector3& from, const Vector3& to) {
    // The cross length and the dot share the factor |from||to|, which atan2 cancels, so neither
    // input needs normalizing.
    return std::atan2(Cross(from, to).magnitude(), Dot(from, to)) * Mathf::Rad2Deg;
  }
  // Angle signed by the side of axis the rotation from -> to turns about (clockwise seen from
  // the axis tip is positive, as for rotations in this left-handed space).
  static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    Vector3 c = Cross(from, to);
    float angle = std::atan2(c.magnitude(), Dot(from, to)) * Mathf::Rad2Deg;
    // From forward to right, c points up: axis up gives 90 and axis down gives -90. When axis is
    // perpendicular to c, or c is zero, the angle stays positive.
    return Dot(axis, c) < 0.0f ? -angle : angle;
  }
  static Vector3 Project(const Vector3& v, const Vector3& onNormal) {
    float sqr = Dot(onNormal, onNormal);
    // Too short to define a direction, and dividing by sqr would overflow or give NaN at zero.
    if (sqr < 1e-15f) return Vector3{};
    // Dividing by the squared length lets onNormal have any other length: (3, 4, 0) onto (2, 0, 0)
    // is 6 / 4 = 1.5 times it, or (3, 0, 0).
    return onNormal * (Dot(v, onNormal) / sqr);
  }
  static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    // With a near-zero planeNormal the projection is zero and v comes back unchanged.
    return v - Project(v, planeNormal);
  }
  // Expects a unit normal, since the factor 2 is not divided by its squared length.
  static constexpr Vector3 Reflect(const Vector3& direction, const Vector3& normal) {
    return direction - normal * (2.0f * Dot(normal, direction));
  }

  // Turns from toward to about their common perpendicular while the length goes linearly from
  // |from| to |to|; t clamped. Opposite directions turn about an arbitrary perpendicular.
  static Vector3 Slerp(const Vector3& from, const Vector3& to, float t) {
    return SlerpUnclamped(from, to, Mathf::Clamp01(t));
  }
  static Vector3 SlerpUnclamped(const Vector3& from, const Vector3& to, float t) {
    float magFrom = from.magnitude();
    float magTo = to.magnitude();
    // A vector this short has no usable direction to turn from or to, so the blend is linear.
    if (magFrom <= 1e-5f || magTo <= 1e-5f) return LerpUnclamped(from, to, t);
    Vector3 dirFrom = from / magFrom;
    Vector3 dirTo = to / magTo;
    // Rounding can push the dot of two unit vectors just past 1, where acos would return NaN.
    float cosAngle = Mathf::Clamp(Dot(dirFrom, dirTo), -1.0f, 1.0f);
    float length = magFrom + (magTo - magFrom) * t;
    // Almost parallel: the perpendicular computed below would be mostly rounding noise, and a
    // normalized straight blend is practically the same over so small an angle.
    if (cosAngle > 1.0f - 1e-6f) return LerpUnclamped(dirFrom, dirTo, t).normalized() * length;
    Vector3 perp;
    if (cosAngle < -1.0f + 1e-6f) {
      perp = Cross(dirFrom, up);
      // dirFrom is close to vertical, so its cross with up vanishes; right is then certain to be
      // far from parallel.
      if (perp.sqrMagnitude() < 1e-6f) perp = Cross(dirFrom, right);
      perp = perp.normalized();
    } else {
      // Removes the part of dirTo that lies along dirFrom, leaving the unit direction to turn
      // toward within their common plane.
      perp = (dirTo - dirFrom * cosAngle).normalized();
    }
    float angle = std::acos(cosAngle) * t;
    // From (1, 0, 0) to (0, 3, 0) at t = 0.5: the angle is 45 degrees and the length 2, giving
    // about (1.41, 1.41, 0).
    return (dirFrom * std::cos(angle) + perp * std::sin(angle)) * length;
  }

  // Mathf::SmoothDamp for vectors: the speed cap applies to the vector's length.
  static Vector3 SmoothDamp(const Vector3& current, Vector3 target, Vector3& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    // The floor keeps the division on the next line finite.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float k = omega * deltaTime;
    float decay = 1.0f / (1.0f + k + 0.48f * k * k + 0.235f * k * k * k);
    Vector3 change = current - target;
    Vector3 originalTo = target;
    // Limits the distance the spring sees: maxSpeed 10 with smoothTime 0.5 caps it at 5. The whole
    // vector is shortened, so the direction of travel is kept.
    change = ClampMagnitude(change, maxSpeed * smoothTime);
    // Must follow the cap, so that current minus target equals change again.
    target = current - change;
    // With deltaTime 0 this is zero and decay is 1, so position and velocity stay as they were.
    Vector3 temp = (currentVelocity + change * omega) * deltaTime;
    currentVelocity = (currentVelocity - temp * omega) * decay;
    Vector3 output = target + (change + temp) * decay;
    // Tests for passing the uncapped target, not the moved one, which may lie short of it.
    if (Dot(originalTo - current, output - originalTo) > 0.0f) {
      output = originalTo;
      // Without the reset the leftover speed would carry the next step past the target.
      currentVelocity = Vector3{};
    }
    return output;
  }
};

constexpr Vector3 operator*(float d, const Vector3& v) { return v * d; }

// Defined after the struct because its type must be complete; inline allows the header to be
// included in many sources.
inline constexpr Vector3 Vector3::zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Vector3::up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Vector3::down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 Vector3::left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Vector3::back{0.0f, 0.0f, -1.0f};
inline constexpr Vector3 Vector3::positiveInfinity{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector3 Vector3::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity,
                                                   Mathf::NegativeInfinity};

}  // namespace engine
