/*
 * Generates the primitive meshes in code, picked by type in Build. Flat-sided shapes are put
 * together with AddQuad, round ones with Revolve, which sweeps a profile around y, and Disc, which
 * closes the cylinder. These helpers append to the mesh they are given and offset their indices by
 * the vertices already there, so several parts can share one mesh. Plane lays out its own grid.
 */
#include "engine/render/gl/PrimitiveMeshes.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

void AddQuad(Mesh& m, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 n) {
  // Taken before the insert, since the indices count from the first new vertex: the second quad in
  // a mesh gets base 4 and the triangles 4, 5, 6 and 4, 6, 7.
  int base = static_cast<int>(m.vertices.size());
  m.vertices.insert(m.vertices.end(), {a, b, c, d});
  m.normals.insert(m.normals.end(), {n, n, n, n});
  m.uv.insert(m.uv.end(), {Vector2(0, 0), Vector2(1, 0), Vector2(1, 1), Vector2(0, 1)});
  m.triangles.insert(m.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Each face has four vertices of its own, 24 in all, because a shared corner could hold only one
// normal.
Mesh Cube() {
  Mesh m;
  const float h = 0.5f;
  AddQuad(m, {-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h}, {0, 0, -1});
  AddQuad(m, {h, -h, h}, {-h, -h, h}, {-h, h, h}, {h, h, h}, {0, 0, 1});
  AddQuad(m, {-h, -h, h}, {-h, -h, -h}, {-h, h, -h}, {-h, h, h}, {-1, 0, 0});
  AddQuad(m, {h, -h, -h}, {h, -h, h}, {h, h, h}, {h, h, -h}, {1, 0, 0});
  AddQuad(m, {-h, h, -h}, {h, h, -h}, {h, h, h}, {-h, h, h}, {0, 1, 0});
  AddQuad(m, {-h, -h, h}, {h, -h, h}, {h, -h, -h}, {-h, -h, -h}, {0, -1, 0});
  return m;
}

// A surface of revolution around y: `profile(t)` gives (radius, y) for t in 0..1 from bottom to top.
template <class F>
void Revolve(Mesh& m, int segments, int rings, F profile, float v0, float v1) {
  int base = static_cast<int>(m.vertices.size());
  for (int r = 0; r <= rings; ++r) {
    float t = static_cast<float>(r) / static_cast<float>(rings);
    auto [radius, y, ny] = profile(t);
    // The extra closing column repeats the first position but carries u = 1 instead of 0; sharing
    // the first column would run the texture backwards across the last strip.
    for (int s = 0; s <= segments; ++s) {
      float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
      float ca = std::cos(a), sa = std::sin(a);
      m.vertices.emplace_back(radius * ca, y, radius * sa);
      // Radial part of a unit normal whose y part is ny; the clamp keeps rounding from handing
      // sqrt a negative number.
      float nr = std::sqrt(std::max(0.0f, 1.0f - ny * ny));
      m.normals.emplace_back(nr * ca, ny, nr * sa);
      m.uv.emplace_back(static_cast<float>(s) / static_cast<float>(segments), v0 + (v1 - v0) * t);
    }
  }
  const int row = segments + 1;
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      int i = base + r * row + s;
      m.triangles.insert(m.triangles.end(), {i, i + row, i + 1, i + 1, i + row, i + row + 1});
    }
}

struct ProfilePoint {
  float radius, y, ny;
};

Mesh Sphere() {
  Mesh m;
  Revolve(m, 24, 16, [](float t) {
    float phi = -kPi * 0.5f + kPi * t;
    return ProfilePoint{0.5f * std::cos(phi), 0.5f * std::sin(phi), std::sin(phi)};
  }, 0.0f, 1.0f);
  return m;
}

Mesh Capsule() {
  Mesh m;
  // Bottom half sphere, the straight part, the top half sphere: one profile.
  Revolve(m, 24, 20, [](float t) {
    // The 20 rings split into 8 for each half sphere and 4 for the straight part. The formulas
    // meet at the borders: at t = 0.4 both give radius 0.5 and y = -0.5.
    if (t < 0.4f) {
      float phi = -kPi * 0.5f + kPi * 0.5f * (t / 0.4f);
      return ProfilePoint{0.5f * std::cos(phi), -0.5f + 0.5f * std::sin(phi), std::sin(phi)};
    }
    if (t > 0.6f) {
      float phi = kPi * 0.5f * ((t - 0.6f) / 0.4f);
      return ProfilePoint{0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi), std::sin(phi)};
    }
    return ProfilePoint{0.5f, -0.5f + (t - 0.4f) / 0.2f, 0.0f};
  }, 0.0f, 1.0f);
  return m;
}

void Disc(Mesh& m, int segments, float y, bool up) {
  int centre = static_cast<int>(m.vertices.size());
  Vector3 n(0, up ? 1.0f : -1.0f, 0);
  m.vertices.emplace_back(0, y, 0);
  m.normals.push_back(n);
  m.uv.emplace_back(0.5f, 0.5f);
  for (int s = 0; s <= segments; ++s) {
    float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
    m.vertices.emplace_back(0.5f * std::cos(a), y, 0.5f * std::sin(a));
    m.normals.push_back(n);
    m.uv.emplace_back(0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a));
  }
  for (int s = 0; s < segments; ++s) {
    int a = centre + 1 + s, b = a + 1;
    // The rim order flips with the side so that the winding of each cap agrees with its normal.
    if (up)
      m.triangles.insert(m.triangles.end(), {centre, b, a});
    else
      m.triangles.insert(m.triangles.end(), {centre, a, b});
  }
}

Mesh Cylinder() {
  Mesh m;
  Revolve(m, 24, 1, [](float t) { return ProfilePoint{0.5f, -1.0f + 2.0f * t, 0.0f}; }, 0.0f, 1.0f);
  // The caps bring their own rim vertices, as the side's normals point outwards and theirs along
  // y.
  Disc(m, 24, 1.0f, true);
  Disc(m, 24, -1.0f, false);
  return m;
}

Mesh Plane() {
  Mesh m;
  const int n = 10;
  for (int z = 0; z <= n; ++z)
    for (int x = 0; x <= n; ++x) {
      float u = static_cast<float>(x) / n, v = static_cast<float>(z) / n;
      m.vertices.emplace_back(-5.0f + 10.0f * u, 0.0f, -5.0f + 10.0f * v);
      m.normals.emplace_back(0, 1, 0);
      m.uv.emplace_back(u, v);
    }
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x) {
      // Rows are 11 vertices long: the cell x = 2, z = 1 gives i = 13 and the corners 13, 14, 24
      // and 25.
      int i = z * (n + 1) + x;
      m.triangles.insert(m.triangles.end(), {i, i + n + 1, i + 1, i + 1, i + n + 1, i + n + 2});
    }
  return m;
}

Mesh Quad() {
  Mesh m;
  AddQuad(m, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, -1});
  return m;
}

}  // namespace

Mesh PrimitiveMeshes::Build(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Sphere: return Sphere();
    case PrimitiveType::Capsule: return Capsule();
    case PrimitiveType::Cylinder: return Cylinder();
    case PrimitiveType::Cube: return Cube();
    case PrimitiveType::Plane: return Plane();
    case PrimitiveType::Quad: return Quad();
    case PrimitiveType::None: break;
  }
  // None, or a value outside the enum, gives a mesh with no vertices.
  return Mesh();
}

}  // namespace engine
