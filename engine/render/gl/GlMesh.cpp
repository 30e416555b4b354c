/*
 * Puts a mesh into GPU buffers and draws many copies of it in one call. Upload filters the
 * triangles, measures a bounding sphere, interleaves the vertex data and stores which way the
 * triangles of a closed mesh face, as found by Winding. DrawInstanced then needs only a buffer of
 * Instance records, which it attaches beside the mesh's own attributes. Upload can be repeated, as
 * it releases the earlier buffers first.
 */
#include "engine/render/gl/GlMesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numeric>
#include <tuple>
#include <utility>
#include <vector>

namespace engine {

GlMesh::~GlMesh() { Release(); }

// Returns 1 or -1, the sign of the enclosed volume, when the mesh is closed and its separate
// solids all agree, and 0 when no single answer exists: a bad index, no usable triangle, an open
// edge, a flat solid or mixed signs.
int GlMesh::Winding(const Mesh& mesh) {
  // Corners are matched by position: solids built face by face repeat their corners.
  std::map<std::tuple<long, long, long>, int> ids;
  auto id = [&](const Vector3& p) {
    // Rounds to 1/10000 of a unit so that float noise does not split a corner: 0.5 and 0.50001
    // both become 5000.
    const auto key = std::make_tuple(std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f));
    return ids.emplace(key, static_cast<int>(ids.size())).first->second;
  };
  const int n = static_cast<int>(mesh.vertices.size());
  std::vector<std::array<int, 3>> tris;
  std::vector<std::array<Vector3, 3>> corners;
  for (std::size_t i = 0; i + 3 <= mesh.triangles.size(); i += 3) {
    std::array<int, 3> t{};
    std::array<Vector3, 3> c;
    for (int k = 0; k < 3; ++k) {
      const int v = mesh.triangles[i + static_cast<std::size_t>(k)];
      if (v < 0 || v >= n) return 0;
      c[static_cast<std::size_t>(k)] = mesh.vertices[static_cast<std::size_t>(v)];
      t[static_cast<std::size_t>(k)] = id(c[static_cast<std::size_t>(k)]);
    }
    // A triangle squeezed to a line or a point shows nothing either way.
    if (t[0] == t[1] || t[1] == t[2] || t[0] == t[2]) continue;
    tris.push_back(t);
    corners.push_back(c);
  }
  if (tris.empty()) return 0;
  // Closed: each edge is walked as often one way as the other.
  std::map<std::pair<int, int>, int> edges;
  for (const auto& t : tris)
    for (int k = 0; k < 3; ++k) {
      const int a = t[static_cast<std::size_t>(k)], b = t[static_cast<std::size_t>((k + 1) % 3)];
      // Triangle 0, 1, 2 adds 1 to edges 0-1 and 1-2 and takes 1 from 0-2, which it walks from 2
      // to 0. A neighbour walking 2 to 1 brings edge 1-2 back to zero.
      edges[{std::min(a, b), std::max(a, b)}] += a < b ? 1 : -1;
    }
  for (const auto& [edge, balance] : edges)
    if (balance != 0) return 0;
  // The sign of the volume each separate solid encloses.
  std::vector<int> root(ids.size());
  std::iota(root.begin(), root.end(), 0);
  // Union-find over corner ids with path shortening: triangles that share a corner end up under
  // one root, which stands for their solid.
  auto find = [&](int x) {
    while (root[static_cast<std::size_t>(x)] != x) x = root[static_cast<std::size_t>(x)] = root[static_cast<std::size_t>(root[static_cast<std::size_t>(x)])];
    return x;
  };
  for (const auto& t : tris) {
    root[static_cast<std::size_t>(find(t[1]))] = find(t[0]);
    root[static_cast<std::size_t>(find(t[2]))] = find(t[0]);
  }
  std::map<int, double> volume;
  for (std::size_t i = 0; i < tris.size(); ++i) {
    const auto& c = corners[i];
    // Six times the signed volume of the tetrahedron between the origin and the triangle. Over a
    // closed surface the parts outside cancel, so the sum's sign does not depend on where the
    // solid lies.
    volume[find(tris[i][0])] += static_cast<double>(Vector3::Dot(c[0], Vector3::Cross(c[1], c[2])));
  }
  int sign = 0;
  for (const auto& [solid, v] : volume) {
    const int s = v > 0 ? 1 : v < 0 ? -1 : 0;
    if (s == 0 || (sign != 0 && s != sign)) return 0;
    sign = s;
  }
  return sign;
}

void GlMesh::Release() {
  // gl_ is set by the first Upload, so a mesh never uploaded makes no GL call; the zeroed names
  // make a second Release harmless.
  if (!gl_) return;
  if (vao_) gl_->DeleteVertexArrays(1, &vao_);
  if (vbo_) gl_->DeleteBuffers(1, &vbo_);
  if (ibo_) gl_->DeleteBuffers(1, &ibo_);
  vao_ = vbo_ = ibo_ = 0;
  count_ = 0;
  winding_ = 0;
}

bool GlMesh::Upload(GlApi& gl, const Mesh& mesh) {
  Release();
  gl_ = &gl;
  // Indices out of range would read past the buffer on the GPU: drop such triangles.
  std::vector<GLuint> indices;
  const int n = static_cast<int>(mesh.vertices.size());
  for (std::size_t i = 0; i + 3 <= mesh.triangles.size(); i += 3) {
    int a = mesh.triangles[i], b = mesh.triangles[i + 1], c = mesh.triangles[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
    indices.insert(indices.end(), {static_cast<GLuint>(a), static_cast<GLuint>(b), static_cast<GLuint>(c)});
  }
  // Leaves the mesh without buffers, and DrawInstanced then does nothing. Past this point at least
  // one index was valid, so vertices[0] exists.
  if (indices.empty()) return false;
  Vector3 lo = mesh.vertices[0], hi = mesh.vertices[0];
  for (const Vector3& p : mesh.vertices) {
    lo = Vector3::Min(lo, p);
    hi = Vector3::Max(hi, p);
  }
  centre_ = (lo + hi) * 0.5f;
  radius_ = 0;
  // Measured from the centre of the bounding box over all vertices, used or not: a cube from
  // (0,0,0) to (2,2,2) gets centre (1,1,1) and radius about 1.73.
  for (const Vector3& p : mesh.vertices) radius_ = std::max(radius_, (p - centre_).magnitude());
  std::vector<float> data;
  data.reserve(static_cast<std::size_t>(n) * 5);
  for (int i = 0; i < n; ++i) {
    const Vector3& p = mesh.vertices[static_cast<std::size_t>(i)];
    // Vertices beyond the end of the uv list get a default coordinate, which keeps five floats per
    // vertex.
    Vector2 uv = static_cast<std::size_t>(i) < mesh.uv.size() ? mesh.uv[static_cast<std::size_t>(i)] : Vector2();
    data.insert(data.end(), {p.x, p.y, p.z, uv.x, uv.y});
  }
  gl.GenVertexArrays(1, &vao_);
  gl.BindVertexArray(vao_);
  gl.GenBuffers(1, &vbo_);
  gl.BindBuffer(GL_ARRAY_BUFFER, vbo_);
  gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
  gl.GenBuffers(1, &ibo_);
  // The vertex array records this binding, so it has to be bound already and must be unbound
  // before the element buffer is.
  gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(),
                GL_STATIC_DRAW);
  gl.EnableVertexAttribArray(0);
  gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 5 * sizeof(float), reinterpret_cast<void*>(0));
  gl.EnableVertexAttribArray(1);
  // Each vertex takes 20 bytes: the position at byte 0 and the texture coordinate at byte 12.
  gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 5 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
  gl.BindVertexArray(0);
  count_ = static_cast<GLsizei>(indices.size());
  winding_ = Winding(mesh);
  return true;
}

void GlMesh::DrawInstanced(GLuint instances, std::size_t first, GLsizei count) {
  if (!vao_ || count <= 0) return;
  gl_->BindVertexArray(vao_);
  gl_->BindBuffer(GL_ARRAY_BUFFER, instances);
  // GL 3.3 has no base-instance draw, so the start is put into the attribute offsets, which are
  // set again on each call.
  const std::size_t base = first * sizeof(Instance);
  for (GLuint k = 0; k < 5; ++k) {
    gl_->EnableVertexAttribArray(2 + k);
    gl_->VertexAttribPointer(2 + k, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                             reinterpret_cast<void*>(base + k * 4 * sizeof(float)));
    // Moves on once per instance and not per vertex; the five vec4 inputs at locations 2 to 6
    // cover the first 80 bytes of an Instance.
    gl_->VertexAttribDivisor(2 + k, 1);
  }
  gl_->DrawElementsInstanced(GL_TRIANGLES, count_, GL_UNSIGNED_INT, nullptr, count);
  gl_->BindVertexArray(0);
}

}  // namespace engine
