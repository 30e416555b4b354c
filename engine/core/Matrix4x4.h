#pragma once
// 4x4 matrix for transforms and projections. Storage is column-major, m[column * 4 + row], the
// layout OpenGL takes as is (data()). Vectors are columns: M * v, and A * B applies B first.
// Projections look down +z (left-handed view space) and map depth to clip z in [-1, 1].
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"

namespace engine {

struct Matrix4x4 {
  // A default matrix is the identity.
  float m[16] = {1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f,
                 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};

  constexpr Matrix4x4() = default;
  constexpr Matrix4x4(const Vector4& c0, const Vector4& c1, const Vector4& c2, const Vector4& c3)
      : m{c0.x, c0.y, c0.z, c0.w, c1.x, c1.y, c1.z, c1.w, c2.x, c2.y, c2.z, c2.w, c3.x, c3.y, c3.z, c3.w} {}

  static const Matrix4x4 identity;
  static const Matrix4x4 zero;

  constexpr float operator()(int row, int column) const { return m[column * 4 + row]; }
  constexpr float& operator()(int row, int column) { return m[column * 4 + row]; }
  // Storage order (column-major) index 0..15; out-of-range is logged.
  float operator[](int index) const;
  float& operator[](int index);
  const float* data() const { return m; }

  constexpr Vector4 GetColumn(int i) const { return {m[i * 4], m[i * 4 + 1], m[i * 4 + 2], m[i * 4 + 3]}; }
  constexpr Vector4 GetRow(int i) const { return {m[i], m[4 + i], m[8 + i], m[12 + i]}; }
  constexpr void SetColumn(int i, const Vector4& c) {
    m[i * 4] = c.x; m[i * 4 + 1] = c.y; m[i * 4 + 2] = c.z; m[i * 4 + 3] = c.w;
  }
  constexpr void SetRow(int i, const Vector4& r) { m[i] = r.x; m[4 + i] = r.y; m[8 + i] = r.z; m[12 + i] = r.w; }

  Matrix4x4 operator*(const Matrix4x4& b) const;
  Vector4 operator*(const Vector4& v) const;
  // Each column compared as a Vector4 (within 1e-5).
  bool operator==(const Matrix4x4& b) const;
  bool operator!=(const Matrix4x4& b) const { return !(*this == b); }

  // Full transform with the projective divide (skipped when w is 0).
  Vector3 MultiplyPoint(const Vector3& p) const;
  // Affine transform: ignores the bottom row, so it is cheaper for TRS matrices.
  Vector3 MultiplyPoint3x4(const Vector3& p) const;
  // Direction: rotation and scale only, no translation.
  Vector3 MultiplyVector(const Vector3& v) const;

  // A singular matrix inverts to the zero matrix.
  Matrix4x4 inverse() const;
  Matrix4x4 transpose() const;
  float determinant() const;
  bool isIdentity() const { return *this == identity; }
  static Matrix4x4 Inverse(const Matrix4x4& a) { return a.inverse(); }
  static Matrix4x4 Transpose(const Matrix4x4& a) { return a.transpose(); }
  static float Determinant(const Matrix4x4& a) { return a.determinant(); }

  // The translation column.
  Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
  // Rotation of a TRS matrix (from its +z and +y columns).
  Quaternion rotation() const;
  // Column lengths: exact for TRS matrices, approximate once shear or negative scale is involved.
  Vector3 lossyScale() const;

  // Translation * rotation * scale: scales first, then rotates, then moves.
  static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
  void SetTRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    *this = TRS(position, rotation, scale);
  }
  static Matrix4x4 Translate(const Vector3& v);
  static Matrix4x4 Rotate(const Quaternion& q);
  static Matrix4x4 Scale(const Vector3& v);

  // Perspective projection, vertical field of view in degrees. View-space z = near maps to clip
  // z = -1 and z = far to +1. Invalid arguments are logged and give the identity.
  static Matrix4x4 Perspective(float fovY, float aspect, float zNear, float zFar);
  // Orthographic projection of the box [left, right] x [bottom, top] x [zNear, zFar] onto [-1, 1]^3.
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
  // Object-to-world matrix of something at from facing to (+z toward to, +y toward up). Its
  // inverse is a camera's world-to-view matrix for Perspective/Ortho.
  static Matrix4x4 LookAt(const Vector3& from, const Vector3& to, const Vector3& up = Vector3::up);
};

inline constexpr Matrix4x4 Matrix4x4::identity{};
inline constexpr Matrix4x4 Matrix4x4::zero{Vector4{}, Vector4{}, Vector4{}, Vector4{}};

}  // namespace engine
