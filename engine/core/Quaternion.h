#pragma once
// Rotations as unit quaternions {x, y, z, w}. a * b applies b first, then a. Euler angles are
// degrees applied z first, then x, then y (Euler(x, y, z) == qy * qx * qz), so in this
// left-handed space positive x pitches +z down and positive y turns +z toward +x.
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Vector3.h"

namespace engine {

struct Quaternion {
  // A default quaternion is the identity rotation, not the degenerate zero quaternion.
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static const Quaternion identity;

  float operator[](int i) const {
    switch (i) {
      case 0: return x;
      case 1: return y;
      case 2: return z;
      case 3: return w;
      default: detail::ReportIndexOutOfRange("Quaternion", i); return 0.0f;
    }
  }
  float& operator[](int i) {
    switch (i) {
      case 0: return x;
      case 1: return y;
      case 2: return z;
      case 3: return w;
      default: detail::ReportIndexOutOfRange("Quaternion", i); return detail::DiscardedComponent();
    }
  }

  constexpr void Set(float nx, float ny, float nz, float nw) { x = nx; y = ny; z = nz; w = nw; }

  // Composition: (a * b) * v == a * (b * v).
  constexpr Quaternion operator*(const Quaternion& b) const {
    return {w * b.x + x * b.w + y * b.z - z * b.y,
            w * b.y + y * b.w + z * b.x - x * b.z,
            w * b.z + z * b.w + x * b.y - y * b.x,
            w * b.w - x * b.x - y * b.y - z * b.z};
  }
  constexpr Quaternion& operator*=(const Quaternion& b) { return *this = *this * b; }
  // Rotates a point or direction (expects a unit quaternion).
  constexpr Vector3 operator*(const Vector3& v) const {
    float x2 = x * 2.0f, y2 = y * 2.0f, z2 = z * 2.0f;
    float xx = x * x2, yy = y * y2, zz = z * z2;
    float xy = x * y2, xz = x * z2, yz = y * z2;
    float wx = w * x2, wy = w * y2, wz = w * z2;
    return {(1.0f - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
            (xy + wz) * v.x + (1.0f - (xx + zz)) * v.y + (yz - wx) * v.z,
            (xz - wy) * v.x + (yz + wx) * v.y + (1.0f - (xx + yy)) * v.z};
  }
  // Same rotation within about 0.16 degrees. q and -q compare unequal, although both stand for
  // the same rotation.
  constexpr bool operator==(const Quaternion& b) const { return Dot(*this, b) > 1.0f - 1e-6f; }
  constexpr bool operator!=(const Quaternion& b) const { return !(*this == b); }

  static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  // The opposite rotation (conjugate over squared norm); the zero quaternion gives identity.
  static constexpr Quaternion Inverse(const Quaternion& q) {
    float n = Dot(q, q);
    if (n == 0.0f) return {};
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
  }
  // Unit length; identity when the quaternion is (nearly) zero.
  static Quaternion Normalize(const Quaternion& q) {
    float m = std::sqrt(Dot(q, q));
    if (m < 1e-15f) return {};
    return {q.x / m, q.y / m, q.z / m, q.w / m};
  }
  void Normalize() { *this = Normalize(*this); }
  Quaternion normalized() const { return Normalize(*this); }

  // Rotation of angle degrees about axis (any length); identity for a zero axis.
  static Quaternion AngleAxis(float angle, const Vector3& axis);
  void ToAngleAxis(float& angle, Vector3& axis) const;
  // Degrees, z then x then y.
  static Quaternion Euler(float x, float y, float z);
  static Quaternion Euler(const Vector3& euler) { return Euler(euler.x, euler.y, euler.z); }
  // Angles that rebuild this rotation through Euler, each in [0, 360). Pitch is kept in
  // [0, 90] or [270, 360); at straight up/down (gimbal lock) z reads 0 and y carries the turn.
  Vector3 eulerAngles() const;
  void SetEulerAngles(const Vector3& euler) { *this = Euler(euler); }
  // Turns +z to forward and +y as close to upwards as it can go. A zero forward gives identity;
  // an upwards parallel to forward falls back to the shortest turn from +z.
  static Quaternion LookRotation(const Vector3& forward, const Vector3& upwards = Vector3::up);
  // Shortest rotation turning direction from into direction to; identity for zero vectors.
  static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
  // Angle in degrees (0..180) between two rotations.
  static float Angle(const Quaternion& a, const Quaternion& b);
  // Spherical interpolation along the shorter arc; t clamped.
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  // Normalised linear interpolation along the shorter arc; t clamped.
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  // Turns from toward to by at most maxDegreesDelta, landing exactly on to.
  static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

}  // namespace engine
