/*
 * Adds, scales, measures and interpolates four floats held by value. Lengths build on
 * sqrMagnitude, which magnitude, equality and MoveTowards share, while normalized and the member
 * Normalize both go through the static overload. Conversions from and to Vector2 and Vector3 are
 * implicit, so w can be dropped without a cast being written. The constants are declared inside
 * the struct and defined after it.
 */
#pragma once
// 4D vector: homogeneous coordinates, matrix rows and columns, shader parameters.
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

struct Vector4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  constexpr Vector4() = default;
  constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  // Omitted components keep their default of 0, so w is 0 here and not 1; a homogeneous point
  // needs the four-value form.
  constexpr Vector4(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr Vector4(float x_, float y_) : x(x_), y(y_) {}
  // Widening zeroes the new components; narrowing drops them.
  constexpr Vector4(const Vector3& v) : x(v.x), y(v.y), z(v.z) {}
  constexpr Vector4(const Vector2& v) : x(v.x), y(v.y) {}
  constexpr operator Vector3() const { return {x, y, z}; }
  constexpr operator Vector2() const { return {x, y}; }

  // Only declared here: the struct is still incomplete inside its own body, so constexpr objects
  // of it must be defined below.
  static const Vector4 zero;
  static const Vector4 one;
  static const Vector4 positiveInfinity;
  static const Vector4 negativeInfinity;

  float operator[](int i) const {
    switch (i) {
      case 0: return x;
      case 1: return y;
      case 2: return z;
      case 3: return w;
      default: detail::ReportIndexOutOfRange("Vector4", i); return 0.0f;
    }
  }
  float& operator[](int i) {
    switch (i) {
      case 0: return x;
      case 1: return y;
      case 2: return z;
      case 3: return w;
      // A reference has to be returned even for a bad index, so the caller gets this stand-alone
      // float and the vector itself stays unchanged.
      default: detail::ReportIndexOutOfRange("Vector4", i); return detail::DiscardedComponent();
    }
  }

  constexpr void Set(float nx, float ny, float nz, float nw) { x = nx; y = ny; z = nz; w = nw; }

  // Needs no square root, so prefer it for comparing lengths: (1, 2, 2, 4) gives 1 + 4 + 4 + 16 =
  // 25, where magnitude gives 5.
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  // Unit vector in the same direction; zero when the magnitude is 1e-5 or less.
  Vector4 normalized() const { return Normalize(*this); }
  void Normalize() { *this = Normalize(*this); }

  constexpr Vector4 operator+(const Vector4& b) const { return {x + b.x, y + b.y, z + b.z, w + b.w}; }
  constexpr Vector4 operator-(const Vector4& b) const { return {x - b.x, y - b.y, z - b.z, w - b.w}; }
  constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
  constexpr Vector4 operator*(float d) const { return {x * d, y * d, z * d, w * d}; }
  // The divisor is not checked, which is why Normalize tests the length before it divides.
  constexpr Vector4 operator/(float d) const { return {x / d, y / d, z / d, w / d}; }
  // The full sum is built before it is assigned, so `b` may be this same vector.
  constexpr Vector4& operator+=(const Vector4& b) { return *this = *this + b; }
  constexpr Vector4& operator-=(const Vector4& b) { return *this = *this - b; }
  constexpr Vector4& operator*=(float d) { return *this = *this * d; }
  constexpr Vector4& operator/=(float d) { return *this = *this / d; }
  // Equal when closer than 1e-5.
  constexpr bool operator==(const Vector4& b) const { return (*this - b).sqrMagnitude() < 1e-5f * 1e-5f; }
  constexpr bool operator!=(const Vector4& b) const { return !(*this == b); }

  static Vector4 Normalize(const Vector4& v) {
    float m = v.magnitude();
    return m > 1e-5f ? v / m : Vector4{};
  }
  static constexpr float Dot(const Vector4& a, const Vector4& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  static float Distance(const Vector4& a, const Vector4& b) { return (a - b).magnitude(); }
  static constexpr Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  // t outside 0..1 extrapolates: from 2 to 6 with t = 1.5 gives 2 + 4 * 1.5 = 8. t = 0 gives `a`,
  // but t = 1 can miss `b` by a rounding error.
  static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
  }
  static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta) {
    Vector4 to = target - current;
    float sqDist = to.sqrMagnitude();
    // Compares squares to put off the square root. The zero test keeps the division below from
    // being 0 / 0, and the sign test is needed because squaring would hide a negative delta, which
    // moves away from the target.
    if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta)) {
      return target;
    }
    // From the origin to (3, 0, 4, 0) with a delta of 2: 25 is more than 4, so the step is (3, 0,
    // 4, 0) / 5 * 2 = (1.2, 0, 1.6, 0).
    return current + to / std::sqrt(sqDist) * maxDistanceDelta;
  }
  static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
  }
  constexpr void Scale(const Vector4& b) { x *= b.x; y *= b.y; z *= b.z; w *= b.w; }
  // Works per component, so the result may equal neither input: x and y of (1, 5) and (3, 2) give
  // (1, 2).
  static constexpr Vector4 Min(const Vector4& a, const Vector4& b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
  }
  static constexpr Vector4 Max(const Vector4& a, const Vector4& b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
  }
  static Vector4 Project(const Vector4& a, const Vector4& b) {
    float sqr = Dot(b, b);
    // A `b` this short has no usable direction, and dividing by its square could blow up.
    // Otherwise (2, 3, 0, 0) onto (4, 0, 0, 0) gives a factor of 8 / 16, so (2, 0, 0, 0).
    if (sqr < 1e-15f) return Vector4{};
    return b * (Dot(a, b) / sqr);
  }
};

constexpr Vector4 operator*(float d, const Vector4& v) { return v * d; }

inline constexpr Vector4 Vector4::zero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::one{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Vector4 Vector4::positiveInfinity{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity,
                                                   Mathf::Infinity};
inline constexpr Vector4 Vector4::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity,
                                                   Mathf::NegativeInfinity, Mathf::NegativeInfinity};

}  // namespace engine
