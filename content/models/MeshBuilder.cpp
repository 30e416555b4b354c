/*
 * Puts together one mesh from boxes, cylinders, spheres and tubes, each call appending to the same
 * vertex, uv and triangle lists. Paint sets the uv that later vertices take, so it has to precede
 * the shape it colours. Shapes create points through Vertex and join them by the indexes it
 * returns, or by the list size noted before a ring. Build hands out a copy of what has gathered so
 * far.
 */
#include "content/models/MeshBuilder.h"

#include <cmath>
#include <random>
#include <utility>

using engine::Matrix4x4;
using engine::Vector3;

namespace {
constexpr float kTwoPi = 6.2831853f;
}

// Paint reads swatch_, so the member has to be filled first. Without a swatch every colour gives
// the default uv.
MeshBuilder::MeshBuilder(Swatch swatch) : swatch_(std::move(swatch)) { Paint(engine::Color::white); }

void MeshBuilder::Paint(const engine::Color& color) { uv_ = swatch_ ? swatch_(color) : engine::Vector2(); }

Matrix4x4 MeshBuilder::At(const Vector3& p, const Vector3& euler, const Vector3& scale) {
  return Matrix4x4::TRS(p, engine::Quaternion::Euler(euler), scale);
}

// Point and uv are added together, which keeps both lists the same length; the returned index is
// what Triangle expects.
int MeshBuilder::Vertex(const Matrix4x4& place, const Vector3& p) {
  mesh_.vertices.push_back(place.MultiplyPoint3x4(p));
  mesh_.uv.push_back(uv_);
  return static_cast<int>(mesh_.vertices.size()) - 1;
}

void MeshBuilder::Triangle(int a, int b, int c) { mesh_.triangles.insert(mesh_.triangles.end(), {a, b, c}); }

// Adds `sides` consecutive vertices and does not repeat the first at the end; callers close the
// loop with (i + 1) % sides.
void MeshBuilder::Ring(const Matrix4x4& place, float y, float r, int sides) {
  for (int i = 0; i < sides; ++i) {
    const float a = kTwoPi * static_cast<float>(i) / static_cast<float>(sides);
    Vertex(place, Vector3(std::cos(a) * r, y, std::sin(a) * r));
  }
}

void MeshBuilder::Box(const Matrix4x4& place, const Vector3& size) {
  const Vector3 h = size * 0.5f;
  // Each face has its own corners so that faces stay flat whatever the shading.
  static const int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
  for (const auto& f : faces) {
    int v[4];
    for (int k = 0; k < 4; ++k) {
      // The bits of a corner number pick the sides: 4 for x, 2 for y, 1 for z. Corner 5 is (+x,
      // -y, +z). A box thus adds 24 vertices and 12 triangles.
      const int c = f[k];
      v[k] = Vertex(place, Vector3((c & 4) ? h.x : -h.x, (c & 2) ? h.y : -h.y, (c & 1) ? h.z : -h.z));
    }
    Triangle(v[0], v[1], v[2]);
    Triangle(v[0], v[2], v[3]);
  }
}

// Stands on the local origin and rises along y, rather than being centred on it. The caps share
// the ring vertices with the wall.
void MeshBuilder::Cylinder(const Matrix4x4& place, float r0, float r1, float height, int sides) {
  sides = std::max(3, sides);
  const int bottom = static_cast<int>(mesh_.vertices.size());
  Ring(place, 0, r0, sides);
  const int top = static_cast<int>(mesh_.vertices.size());
  Ring(place, height, r1, sides);
  for (int i = 0; i < sides; ++i) {
    const int j = (i + 1) % sides;
    Triangle(bottom + i, top + i, top + j);
    Triangle(bottom + i, top + j, bottom + j);
  }
  const int cb = Vertex(place, Vector3(0, 0, 0)), ct = Vertex(place, Vector3(0, height, 0));
  for (int i = 0; i < sides; ++i) {
    const int j = (i + 1) % sides;
    // A zero radius shrinks that ring to a point, as in a cone, and its cap would have no area.
    if (r0 > 0) Triangle(cb, bottom + j, bottom + i);
    if (r1 > 0) Triangle(ct, top + i, top + j);
  }
}

// A sphere of radius 1 before `place`, built from two poles and rings - 1 circles. With 4 rings
// and 8 sides that is 3 * 8 + 2 = 26 vertices.
void MeshBuilder::Sphere(const Matrix4x4& place, int rings, int sides, float jitter, unsigned seed) {
  rings = std::max(2, rings);
  sides = std::max(3, sides);
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> bump(1.0f - jitter, 1.0f + jitter);
  // Jitter 0.2 gives factors from 0.8 to 1.2. Draws run from south pole through the circles to
  // north pole, so changing that order changes the shape for a given seed.
  auto radius = [&] { return jitter > 0 ? bump(rng) : 1.0f; };
  const int south = Vertex(place, Vector3(0, -radius(), 0));
  const int first = static_cast<int>(mesh_.vertices.size());
  for (int r = 1; r < rings; ++r) {
    const float phi = 3.1415927f * static_cast<float>(r) / static_cast<float>(rings);
    const float y = -std::cos(phi), ring = std::sin(phi);
    for (int i = 0; i < sides; ++i) {
      const float a = kTwoPi * static_cast<float>(i) / static_cast<float>(sides);
      const float k = radius();
      Vertex(place, Vector3(std::cos(a) * ring * k, y * k, std::sin(a) * ring * k));
    }
  }
  const int north = Vertex(place, Vector3(0, radius(), 0));
  for (int i = 0; i < sides; ++i) {
    const int j = (i + 1) % sides;
    Triangle(south, first + j, first + i);
    // First vertex of the topmost circle: with 4 rings and 8 sides, first + 16.
    const int last = first + (rings - 2) * sides;
    Triangle(north, last + i, last + j);
  }
  for (int r = 0; r + 2 < rings; ++r)
    for (int i = 0; i < sides; ++i) {
      const int j = (i + 1) % sides;
      const int a = first + r * sides, b = a + sides;
      Triangle(a + i, b + i, b + j);
      Triangle(a + i, b + j, a + j);
    }
}

void MeshBuilder::Tube(const std::vector<Vector3>& points, float radius, int sides) {
  if (points.size() < 2) return;
  sides = std::max(3, sides);
  // The reference must not run along the tube, or the cross product below vanishes. A first
  // segment within about 26 degrees of vertical therefore starts from `right`.
  Vector3 ref = std::fabs(Vector3::Dot((points[1] - points[0]).normalized(), Vector3::up)) > 0.9f ? Vector3::right
                                                                                                    : Vector3::up;
  std::vector<int> starts;
  for (std::size_t k = 0; k < points.size(); ++k) {
    // An end point uses its one neighbour; an inner point takes the direction between both
    // neighbours, so its ring is tilted halfway into the bend.
    const Vector3 prev = points[k == 0 ? 0 : k - 1], next = points[k + 1 < points.size() ? k + 1 : k];
    const Vector3 tangent = (next - prev).normalized();
    Vector3 side = Vector3::Cross(tangent, ref).normalized();
    // A unit vector has squared length 1, so a value below 0.5 means that the tangent ran along
    // `ref` and gave no usable side.
    if (side.sqrMagnitude() < 0.5f) side = Vector3::Cross(tangent, Vector3::forward).normalized();
    const Vector3 up = Vector3::Cross(side, tangent);
    ref = up;  // carried along so the rings do not twist
    starts.push_back(static_cast<int>(mesh_.vertices.size()));
    for (int i = 0; i < sides; ++i) {
      const float a = kTwoPi * static_cast<float>(i) / static_cast<float>(sides);
      Vertex(Matrix4x4::identity, points[k] + (side * std::cos(a) + up * std::sin(a)) * radius);
    }
  }
  for (std::size_t k = 0; k + 1 < starts.size(); ++k)
    for (int i = 0; i < sides; ++i) {
      const int j = (i + 1) % sides;
      Triangle(starts[k] + i, starts[k + 1] + i, starts[k + 1] + j);
      Triangle(starts[k] + i, starts[k + 1] + j, starts[k] + j);
    }
  // The end caps get their own centre points but reuse the first and last rings.
  const int c0 = Vertex(Matrix4x4::identity, points.front()), c1 = Vertex(Matrix4x4::identity, points.back());
  for (int i = 0; i < sides; ++i) {
    const int j = (i + 1) % sides;
    Triangle(c0, starts.front() + j, starts.front() + i);
    Triangle(c1, starts.back() + i, starts.back() + j);
  }
}

std::shared_ptr<const engine::Mesh> MeshBuilder::Build(std::shared_ptr<const engine::Mesh> shadowCaster) const {
  // Copying leaves the builder usable: shapes added later do not change a mesh already handed out.
  auto mesh = std::make_shared<engine::Mesh>(mesh_);
  mesh->shadowCaster = std::move(shadowCaster);
  return mesh;
}
