/*
 * Builds, combines and inverts 4x4 matrices, mostly through the (row, column) accessor, so the
 * formulas read as on paper while storage stays column-major. A fresh matrix is the identity, and
 * the affine builders write just the cells that differ; Perspective starts from zero instead.
 * LookAt builds on TRS and TRS on Rotate, while determinant and inverse share one set of 2x2
 * minors. Bad indices and projection arguments are logged and get a fallback value.
 */
#include "engine/core/Matrix4x4.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

float Matrix4x4::operator[](int index) const {
  if (index < 0 || index >= 16) {
    detail::ReportIndexOutOfRange("Matrix4x4", index);
    return 0.0f;
  }
  return m[index];
}

// A bad index yields the calling thread's discard slot, so the matrix stays unchanged. The next
// such access zeroes that slot: don't keep the reference.
float& Matrix4x4::operator[](int index) {
  if (index < 0 || index >= 16) {
    detail::ReportIndexOutOfRange("Matrix4x4", index);
    return detail::DiscardedComponent();
  }
  return m[index];
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& b) const {
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      r(row, col) = (*this)(row, 0) * b(0, col) + (*this)(row, 1) * b(1, col) + (*this)(row, 2) * b(2, col) +
                    (*this)(row, 3) * b(3, col);
    }
  }
  return r;
}

Vector4 Matrix4x4::operator*(const Vector4& v) const {
  const Matrix4x4& a = *this;
  return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z + a(0, 3) * v.w,
          a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z + a(1, 3) * v.w,
          a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z + a(2, 3) * v.w,
          a(3, 0) * v.x + a(3, 1) * v.y + a(3, 2) * v.z + a(3, 3) * v.w};
}

// Because of the tolerance, equality is not transitive: a can equal b and b equal c while a
// differs from c.
bool Matrix4x4::operator==(const Matrix4x4& b) const {
  for (int i = 0; i < 4; ++i) {
    if (GetColumn(i) != b.GetColumn(i)) return false;
  }
  return true;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
  Vector4 r = *this * Vector4{p.x, p.y, p.z, 1.0f};
  if (r.w == 0.0f) return {r.x, r.y, r.z};
  return {r.x / r.w, r.y / r.w, r.z / r.w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
  const Matrix4x4& a = *this;
  return {a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
          a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
          a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3)};
}

Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
  const Matrix4x4& a = *this;
  return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z,
          a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
          a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

Matrix4x4 Matrix4x4::transpose() const {
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) r(row, col) = (*this)(col, row);
  }
  return r;
}

namespace {

// 2x2 minors of the top two rows (s) and the bottom two rows (c); the determinant and every
// cofactor are built from these.
struct Minors {
  float s0, s1, s2, s3, s4, s5;
  float c0, c1, c2, c3, c4, c5;
  float det;
};

// Both sets number the column pairs alike: 01, 02, 03, 12, 13, 23. Each s is therefore multiplied
// by the c of the two remaining columns, s0 with c5 and so on, with alternating cofactor signs.
// Scale(2, 3, 4) has s0 = 6 and c5 = 4, so det = 24.
Minors ComputeMinors(const Matrix4x4& a) {
  Minors n;
  n.s0 = a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1);
  n.s1 = a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2);
  n.s2 = a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3);
  n.s3 = a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2);
  n.s4 = a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3);
  n.s5 = a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3);
  n.c5 = a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3);
  n.c4 = a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3);
  n.c3 = a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2);
  n.c2 = a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3);
  n.c1 = a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2);
  n.c0 = a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1);
  n.det = n.s0 * n.c5 - n.s1 * n.c4 + n.s2 * n.c3 + n.s3 * n.c2 - n.s4 * n.c1 + n.s5 * n.c0;
  return n;
}

}  // namespace

float Matrix4x4::determinant() const { return ComputeMinors(*this).det; }

Matrix4x4 Matrix4x4::inverse() const {
  const Matrix4x4& a = *this;
  Minors n = ComputeMinors(a);
  // Tested before dividing: an overflowed or NaN determinant also gives the zero matrix. Just an
  // exact 0 counts as singular, so a tiny determinant is still inverted.
  if (n.det == 0.0f || !std::isfinite(n.det)) return zero;
  float k = 1.0f / n.det;
  Matrix4x4 r;
  // Transposed cofactors over the determinant, hence a(0, 1) and not a(1, 0) in r(0, 1). Result
  // columns 0 and 1 use the bottom-row minors c, columns 2 and 3 the top-row minors s. For
  // Scale(2, 3, 4), r(0, 0) = 3 * 4 / 24 = 0.5.
  r(0, 0) = (a(1, 1) * n.c5 - a(1, 2) * n.c4 + a(1, 3) * n.c3) * k;
  r(0, 1) = (-a(0, 1) * n.c5 + a(0, 2) * n.c4 - a(0, 3) * n.c3) * k;
  r(0, 2) = (a(3, 1) * n.s5 - a(3, 2) * n.s4 + a(3, 3) * n.s3) * k;
  r(0, 3) = (-a(2, 1) * n.s5 + a(2, 2) * n.s4 - a(2, 3) * n.s3) * k;
  r(1, 0) = (-a(1, 0) * n.c5 + a(1, 2) * n.c2 - a(1, 3) * n.c1) * k;
  r(1, 1) = (a(0, 0) * n.c5 - a(0, 2) * n.c2 + a(0, 3) * n.c1) * k;
  r(1, 2) = (-a(3, 0) * n.s5 + a(3, 2) * n.s2 - a(3, 3) * n.s1) * k;
  r(1, 3) = (a(2, 0) * n.s5 - a(2, 2) * n.s2 + a(2, 3) * n.s1) * k;
  r(2, 0) = (a(1, 0) * n.c4 - a(1, 1) * n.c2 + a(1, 3) * n.c0) * k;
  r(2, 1) = (-a(0, 0) * n.c4 + a(0, 1) * n.c2 - a(0, 3) * n.c0) * k;
  r(2, 2) = (a(3, 0) * n.s4 - a(3, 1) * n.s2 + a(3, 3) * n.s0) * k;
  r(2, 3) = (-a(2, 0) * n.s4 + a(2, 1) * n.s2 - a(2, 3) * n.s0) * k;
  r(3, 0) = (-a(1, 0) * n.c3 + a(1, 1) * n.c1 - a(1, 2) * n.c0) * k;
  r(3, 1) = (a(0, 0) * n.c3 - a(0, 1) * n.c1 + a(0, 2) * n.c0) * k;
  r(3, 2) = (-a(3, 0) * n.s3 + a(3, 1) * n.s1 - a(3, 2) * n.s0) * k;
  r(3, 3) = (a(2, 0) * n.s3 - a(2, 1) * n.s1 + a(2, 2) * n.s0) * k;
  return r;
}

// The x column is never read, so a matrix mirrored along x gives the same rotation as the
// unmirrored one.
Quaternion Matrix4x4::rotation() const {
  Vector4 f = GetColumn(2);
  Vector4 u = GetColumn(1);
  return Quaternion::LookRotation(Vector3{f.x, f.y, f.z}, Vector3{u.x, u.y, u.z});
}

Vector3 Matrix4x4::lossyScale() const {
  return {Vector3{m[0], m[1], m[2]}.magnitude(), Vector3{m[4], m[5], m[6]}.magnitude(),
          Vector3{m[8], m[9], m[10]}.magnitude()};
}

Matrix4x4 Matrix4x4::Translate(const Vector3& v) {
  Matrix4x4 r;
  r(0, 3) = v.x;
  r(1, 3) = v.y;
  r(2, 3) = v.z;
  return r;
}

// Expects a unit quaternion; another length distorts the axes. A quarter turn about z has z = w =
// 0.7071, so zz = wz = 1 and column 0 becomes (0, 1, 0): +x turns to +y.
Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) {
  float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
  float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
  float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
  float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
  Matrix4x4 r;
  r(0, 0) = 1.0f - (yy + zz);
  r(0, 1) = xy - wz;
  r(0, 2) = xz + wy;
  r(1, 0) = xy + wz;
  r(1, 1) = 1.0f - (xx + zz);
  r(1, 2) = yz - wx;
  r(2, 0) = xz - wy;
  r(2, 1) = yz + wx;
  r(2, 2) = 1.0f - (xx + yy);
  return r;
}

Matrix4x4 Matrix4x4::Scale(const Vector3& v) {
  Matrix4x4 r;
  r(0, 0) = v.x;
  r(1, 1) = v.y;
  r(2, 2) = v.z;
  return r;
}

Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
  Matrix4x4 r = Rotate(rotation);
  // Scaling the columns equals multiplying by Scale on the right, without a full product. The
  // bottom row is 0 in these columns and needs no scaling.
  for (int row = 0; row < 3; ++row) {
    r(row, 0) *= scale.x;
    r(row, 1) *= scale.y;
    r(row, 2) *= scale.z;
  }
  r(0, 3) = position.x;
  r(1, 3) = position.y;
  r(2, 3) = position.z;
  return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovY, float aspect, float zNear, float zFar) {
  // A NaN angle fails both comparisons. Near greater than far is accepted and reverses the depth
  // mapping.
  bool valid = fovY > 0.0f && fovY < 180.0f && std::isfinite(aspect) && aspect != 0.0f && std::isfinite(zNear) &&
               std::isfinite(zFar) && zNear != zFar;
  if (!valid) {
    Log::Errorf("Matrix4x4::Perspective: invalid fov {}, aspect {}, near {}, far {}", fovY, aspect, zNear, zFar);
    return identity;
  }
  float f = 1.0f / std::tan(fovY * Mathf::Deg2Rad * 0.5f);
  float depth = zFar - zNear;
  // Starting from zero leaves r(3, 3) at 0, so w becomes the view-space z. With near 1 and far 3
  // the depth row is 2z - 3: z = 1 gives -1 / 1 = -1, z = 3 gives 3 / 3 = 1.
  Matrix4x4 r = zero;
  r(0, 0) = f / aspect;
  r(1, 1) = f;
  r(2, 2) = (zFar + zNear) / depth;
  r(2, 3) = -2.0f * zFar * zNear / depth;
  r(3, 2) = 1.0f;
  return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
  if (left == right || bottom == top || zNear == zFar) {
    Log::Errorf("Matrix4x4::Ortho: empty box [{}, {}] x [{}, {}] x [{}, {}]", left, right, bottom, top, zNear,
                zFar);
    return identity;
  }
  // The bottom row stays that of the identity, so w remains 1. For left 0 and right 10, x maps to
  // 0.2x - 1.
  Matrix4x4 r;
  r(0, 0) = 2.0f / (right - left);
  r(1, 1) = 2.0f / (top - bottom);
  r(2, 2) = 2.0f / (zFar - zNear);
  r(0, 3) = -(right + left) / (right - left);
  r(1, 3) = -(top + bottom) / (top - bottom);
  r(2, 3) = -(zFar + zNear) / (zFar - zNear);
  return r;
}

Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
  return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one);
}

}  // namespace engine
