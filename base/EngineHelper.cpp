/*
 * Finds objects by name in a scene hierarchy, instances templates, solves small 2D geometry
 * problems, gives fast approximate maths and colour conversions, and changes layers, shaders and
 * colliders down a hierarchy. The only data kept between calls is a sine table, built on first use
 * and read by the table sine and cosine. Hierarchy work recurses through the Transform children,
 * and the public entry points return early when given a null object. World bounds start from the
 * mesh box of one object and grow by the boxes of its children.
 */
#include "base/EngineHelper.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriangleMesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

using engine::Bounds;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

NZ_DEFINE_COMPONENT(EngineHelper) {}

const std::array<float, 360>& EngineHelper::s_sin_values() {
  // A function-local static is built once, on the first call, and C++ makes that initialisation
  // thread-safe. Later calls return the same array.
  static const std::array<float, 360> table = [] {
    std::array<float, 360> t{};
    for (int k = 0; k < 360; ++k) {
      const double s = std::sin(static_cast<double>(k) * 3.14159265358979323846 / 180.0);
      // Rounding turns near misses of std::sin into exact values: k = 180 gives about 1.2e-16,
      // which is stored as 0.
      t[k] = static_cast<float>(std::round(s * 100000.0) / 100000.0);
    }
    return t;
  }();
  return table;
}

// Looks one level down and leaves the parent's own name untested. With duplicate names the first
// in child order wins.
SceneObject* EngineHelper::FindSceneObjectByName(SceneObject* parent, const std::string& name) {
  if (!parent) return nullptr;
  for (engine::Transform* child : parent->transform().children())
    if (child->gameObject().name() == name) return &child->gameObject();
  return nullptr;
}

SceneObject* EngineHelper::FindSceneObjectByNameInAllChildren(SceneObject* parent, const std::string& name) {
  if (!parent) return nullptr;
  // The direct children are tried before any subtree, so a shallow match beats a deeper one: with
  // children B (holding an X) and X, in that order, the direct X is returned.
  if (SceneObject* direct = FindSceneObjectByName(parent, name)) return direct;
  for (engine::Transform* child : parent->transform().children())
    if (SceneObject* deeper = FindSceneObjectByNameInAllChildren(&child->gameObject(), name)) return deeper;
  return nullptr;
}

SceneObject* EngineHelper::InstantiateTemplate(const std::string& path) { return InstantiateTemplate(path, nullptr); }

SceneObject* EngineHelper::InstantiateTemplate(const std::string& path, SceneObject* parent) {
  SceneObject* original = engine::Resources::LoadTemplate(path);
  // A path that yields no template gives null instead of an instance, so callers have to check the
  // result.
  if (!original) return nullptr;
  return engine::Instantiate(*original, parent ? &parent->transform() : nullptr);
}

SceneObject* EngineHelper::InstantiateTemplate(const std::string& path, const Vector3& position,
                                               const engine::Quaternion& rotation, SceneObject* parent) {
  SceneObject* original = engine::Resources::LoadTemplate(path);
  if (!original) return nullptr;
  return engine::Instantiate(*original, position, rotation, parent ? &parent->transform() : nullptr);
}

SceneObject* EngineHelper::InstantiateDump(const std::string& path, SceneObject* parent) {
  return InstantiateTemplate(path, parent);
}

SceneObject* EngineHelper::AddChild(SceneObject* parent, SceneObject* child, bool layerFollowParent) {
  if (!parent || !child) return child;
  if (layerFollowParent) child->SetLayer(parent->layer());
  engine::Transform& t = child->transform();
  // The pose is reset after parenting because the local values then relate to the new parent. Set
  // earlier, they would describe a pose under the old one.
  t.SetParent(&parent->transform(), false);
  t.SetLocalScale(Vector3(1, 1, 1));
  t.SetLocalRotation(engine::Quaternion::identity);
  t.SetLocalPosition(Vector3(0, 0, 0));
  return child;
}

// Vector2::Angle has no sign, so the z of the cross product supplies it: from (1, 0) to (0, 1) it
// is 1 and the result is 90, to (0, -1) it is -1 and the result is -90. Opposite vectors have a
// cross product of 0 and give -180.
float EngineHelper::CalcIncludedAngle(const Vector2& from, const Vector2& to) {
  const float angle = Vector2::Angle(from, to);
  const float crossZ = from.x * to.y - from.y * to.x;
  return crossZ > 0.0f ? angle : -angle;
}

float EngineHelper::CalcIncludedAngle(const Vector3& from, const Vector3& to) {
  return CalcIncludedAngle(Vector2(from.x, from.z), Vector2(to.x, to.z));
}

// Works in a frame with its origin at p1 and its x axis along the segment, where the foot is
// (local.x, 0) and the distance is |local.y|. For p1 (0, 0), p2 (0, 4) and point (3, 1) the angle
// is 90, local is (1, -3) and end is (4, 0), so d is 3 and the foot is (0, 1).
bool EngineHelper::ClosestPointOnLine(const Vector2& p1, const Vector2& p2, const Vector2& point, Vector2& retPoint,
                                      float& d) {
  const float angle = CalcIncludedAngle(Vector2(1, 0), p2 - p1);
  const engine::Matrix4x4 frame =
      engine::Matrix4x4::TRS(Vector3(p1.x, p1.y, 0), engine::Quaternion::Euler(0, 0, angle), Vector3(1, 1, 1));
  const engine::Matrix4x4 toLocal = frame.inverse();
  const Vector3 local3 = toLocal.MultiplyPoint3x4(Vector3(point.x, point.y, 0));
  const Vector3 end3 = toLocal.MultiplyPoint3x4(Vector3(p2.x, p2.y, 0));
  const Vector2 local(local3.x, local3.y);
  const Vector2 end(end3.x, end3.y);
  // A foot exactly on p1 counts as outside, one exactly on p2 as inside. When p1 and p2 coincide,
  // end.x is 0, so this branch is taken for each point.
  if (local.x <= 0.0f || local.x > end.x) {
    const float toStart = local.magnitude();
    const float toEnd = (local - end).magnitude();
    if (toStart < toEnd) {
      d = toStart;
      retPoint = p1;
    } else {
      d = toEnd;
      retPoint = p2;
    }
    return false;
  }
  d = std::fabs(local.y);
  const Vector3 foot = frame.MultiplyPoint3x4(Vector3(local.x, 0, 0));
  retPoint = Vector2(foot.x, foot.y);
  return true;
}

bool EngineHelper::IsPointInPoly(const Vector2& testPoint, const std::vector<Vector2>& poly) {
  bool inside = false;
  const std::size_t n = poly.size();
  // j trails i by one, starting at the last vertex, so the closing edge is tested too. With an
  // empty polygon j wraps around, but the loop body does not run and the result is false.
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    const Vector2& a = poly[i];
    const Vector2& b = poly[j];
    // Counts the edges crossed to the left of the point; an odd count means inside. The strict
    // test on both ends lets a vertex shared by two edges count once where the outline passes
    // through its height, and it skips horizontal edges, which would make the division below
    // divide by zero.
    if ((testPoint.y < a.y) != (testPoint.y < b.y)) {
      if (a.x + (b.x - a.x) * (a.y - testPoint.y) / (a.y - b.y) < testPoint.x) inside = !inside;
    }
  }
  return inside;
}

// Cross product of the vectors from p to both ends, which is twice the signed area of the
// triangle. It is positive to the left of start to end: p (0, 1) with start (0, 0) and end (1, 0)
// gives 1.
float EngineHelper::IsPointOnLine(const Vector2& p, const Vector2& start, const Vector2& end) {
  return (start.x - p.x) * (end.y - p.y) - (start.y - p.y) * (end.x - p.x);
}

Vector2 EngineHelper::CalcLineIntersection(const Vector2& p1, const Vector2& p2, const Vector2& p3, const Vector2& p4) {
  const float dx1 = p2.x - p1.x, dy1 = p2.y - p1.y;
  const float dx2 = p4.x - p3.x, dy2 = p4.y - p3.y;
  // a - b is the cross product of the two directions and is 0 for parallel lines. The diagonals
  // (0, 0)-(2, 2) and (0, 2)-(2, 0) give a = 4 and b = -4, and cross at (1, 1).
  const float a = dy1 * dx2, b = dx1 * dy2;
  const float x = (a * p1.x + dx1 * (p3.y - p1.y) * dx2 - b * p3.x) / (a - b);
  const float y = (dx1 * p1.y * dy2 + dy1 * (p3.x - p1.x) * dy2 - dy1 * dx2 * p3.y) / (b - a);
  return {x, y};
}

void EngineHelper::OptimizePolygon(const std::vector<Vector2>& inpoints, std::vector<Vector2>& outpoints,
                                   float optimization) {
  // The output is emptied before the input is read, so the two arguments must be different
  // vectors.
  outpoints.clear();
  if (inpoints.empty()) return;
  std::vector<Vector2Node> ring(inpoints.size());
  for (std::size_t i = 0; i < ring.size(); ++i) {
    ring[i].point = inpoints[i];
    ring[i].next = &ring[(i + 1) % ring.size()];
  }
  Vector2Node* head = &ring[0];
  Vector2Node* current = head;
  for (;;) {
    Vector2Node* s = current->next;
    Vector2Node* n = s->next;
    const Vector2 cs = current->point - s->point;
    const Vector2 ns = n->point - s->point;
    // Tests the middle point s against its current neighbours, so a dropped point no longer
    // influences later tests. With a limit of 0.1, (1, 0) between (0, 0) and (2, 0) has a product
    // of 0 and goes, while the corner (2, 0) before (2, 2) has 4 and stays.
    if (std::fabs(cs.x * ns.y - cs.y * ns.x) < optimization) {
      current->next = n;
      if (s == head) break;  // the head is gone: the ring now starts here
      continue;
    }
    current = s;
    if (current == head) break;
  }
  // current is still linked into the ring here, whereas head may have been dropped. The output
  // therefore need not start with the first input point.
  Vector2Node* node = current;
  do {
    outpoints.push_back(node->point);
    node = node->next;
  } while (node != current);
}

Bounds EngineHelper::LocalMeshBounds(SceneObject& go) {
  auto* filter = go.GetComponent<engine::MeshFilter>();
  if (!filter) return Bounds(Vector3(0, 0, 0), Vector3(0, 0, 0));
  // Built-in primitives have fixed sizes, so their box is returned without looking at any
  // vertices. Only None goes on to the mesh.
  switch (filter->primitive) {
    case engine::PrimitiveType::Cube: return Bounds(Vector3(0, 0, 0), Vector3(1, 1, 1));
    case engine::PrimitiveType::Sphere: return Bounds(Vector3(0, 0, 0), Vector3(1, 1, 1));
    case engine::PrimitiveType::Capsule:
    case engine::PrimitiveType::Cylinder: return Bounds(Vector3(0, 0, 0), Vector3(1, 2, 1));
    case engine::PrimitiveType::Plane: return Bounds(Vector3(0, 0, 0), Vector3(10, 0, 10));
    case engine::PrimitiveType::Quad: return Bounds(Vector3(0, 0, 0), Vector3(1, 1, 0));
    case engine::PrimitiveType::None: break;
  }
  if (!filter->mesh || filter->mesh->vertices.empty()) return Bounds(Vector3(0, 0, 0), Vector3(0, 0, 0));
  Vector3 lo = filter->mesh->vertices[0], hi = lo;
  for (const Vector3& v : filter->mesh->vertices) {
    lo = Vector3::Min(lo, v);
    hi = Vector3::Max(hi, v);
  }
  Bounds b;
  b.SetMinMax(lo, hi);
  return b;
}

Bounds EngineHelper::CalcSceneObjectBoundsInWorld(SceneObject* go) {
  if (!go || !go->activeInHierarchy()) return Bounds(Vector3(0, 0, 0), Vector3(0, 0, 0));
  // An object without a mesh has an empty box at its local origin, so its world position still
  // becomes part of the result.
  const Bounds local = LocalMeshBounds(*go);
  const engine::Matrix4x4& toWorld = go->transform().localToWorldMatrix();
  const float big = std::numeric_limits<float>::max();
  Vector3 lo(big, big, big), hi(-big, -big, -big);
  const Vector3 c = local.center, e = local.extents;
  for (int i = 0; i < 8; ++i) {
    // The three low bits of i pick the sign on each axis, which visits all 8 corners. Under
    // rotation any corner can become an extreme, so transforming just the minimum and maximum
    // would not be enough.
    const Vector3 corner(c.x + ((i & 1) ? e.x : -e.x), c.y + ((i & 2) ? e.y : -e.y), c.z + ((i & 4) ? e.z : -e.z));
    const Vector3 w = toWorld.MultiplyPoint3x4(corner);
    lo = Vector3::Min(lo, w);
    hi = Vector3::Max(hi, w);
  }
  Bounds world;
  world.SetMinMax(lo, hi);
  // An inactive child adds its empty box at the origin, so it pulls the box there.
  for (engine::Transform* child : go->transform().children())
    world.Encapsulate(CalcSceneObjectBoundsInWorld(&child->gameObject()));
  return world;
}

// Past a limit the excess is scaled by range and damping, then eased by a quarter sine wave. For
// value 12 in 0 to 10 with bufferFactor 0.1 and damping 1, over is 2, t is 0.2 and the result is
// about 10.31; from 20 upwards it stays at 11.
float EngineHelper::Clamp(float value, float min, float max, float bufferFactor, float damping) {
  const float c = engine::Mathf::Clamp(value, min, max);
  const float over = std::fabs(value - c);
  if (over <= 0.001f) return c;
  const float range = std::fabs(max - min);
  if (range == 0.0f) return c;
  const float t = std::fmin(1.0f, over / range / damping);
  return c + engine::Mathf::Sign(value - c) * std::fabs(bufferFactor) * range *
                 std::sin(t * engine::Mathf::PI / 2.0f);
}

float EngineHelper::HighPerformanceSin(float angle) {
  if (!std::isfinite(angle)) return 0.0f;
  // Wrapped before converting, so huge angles do not overflow the integer.
  const int i = static_cast<int>(std::fmod(std::trunc(static_cast<double>(angle)), 360.0));
  // fmod keeps the sign, so i lies in -359 to 359, and sin(-x) = -sin(x) covers the negative half:
  // -450.7 becomes -90 and gives -1.
  return i >= 0 ? s_sin_values()[i] : -s_sin_values()[-i];
}

float EngineHelper::HighPerformanceCos(float angle) { return HighPerformanceSin(angle + 90.0f); }

float EngineHelper::Sqrt(float number) {
  if (number == 0.0f) return 0.0f;
  std::uint32_t bits;
  std::memcpy(&bits, &number, sizeof bits);
  // Subtracting the halved bit pattern gives a rough first guess of the inverse square root.
  // memcpy moves the bits without breaking the aliasing rules.
  bits = 0x5F375A86u - (bits >> 1);
  float y;
  std::memcpy(&y, &bits, sizeof y);
  // The Newton step refines the inverse root, and the final factor turns it into the root, since
  // number / sqrt(number) is sqrt(number).
  return (1.5f - 0.5f * number * y * y) * y * number;
}

engine::Color EngineHelper::Hue2RGB(int hue, float alpha) {
  // Widened first so that the smallest int has a magnitude too.
  const int h = static_cast<int>(std::llabs(static_cast<long long>(hue)) % 360);
  // Each 60 degree sector holds one channel at 1 and one at 0 while f moves the third. Hue 90 is
  // sector 1 with f = 0.5, giving (0.5, 1, 0).
  const int sector = h / 60;
  const float f = static_cast<float>(h % 60) / 60.0f;
  switch (sector) {
    case 0: return {1, f, 0, alpha};
    case 1: return {1 - f, 1, 0, alpha};
    case 2: return {0, 1, f, alpha};
    case 3: return {0, 1 - f, 1, alpha};
    case 4: return {f, 0, 1, alpha};
    default: return {1, 0, 1 - f, alpha};
  }
}

float EngineHelper::RGB2Hue(const engine::Color& color) {
  const float r = color.r, g = color.g, b = color.b;
  const float mx = std::fmax(r, std::fmax(g, b));
  const float mn = std::fmin(r, std::fmin(g, b));
  const float delta = mx - mn;
  // Greys leave here with 0, so the divisions below do not meet a delta of 0. Red with more blue
  // than green would come out negative and gets 360 added: (1, 0, 0.5) gives 330.
  if (r == mx && g >= b) return delta == 0.0f ? 0.0f : 60.0f * (g - b) / delta;
  if (r == mx) return 60.0f * (g - b) / delta + 360.0f;
  if (g == mx) return 60.0f * (b - r) / delta + 120.0f;
  if (b == mx) return 60.0f * (r - g) / delta + 240.0f;
  return 0.0f;
}

int EngineHelper::CalcLayer(const std::vector<std::string>& layers) {
  std::uint32_t mask = 0;
  for (const std::string& name : layers) {
    const int layer = engine::LayerMask::NameToLayer(name) & 31;
    mask |= 1u << layer;
  }
  return static_cast<int>(mask);
}

void EngineHelper::SetAllRenderersLayer(SceneObject* go, const std::string& layerName) {
  if (!go) return;
  const int layer = engine::LayerMask::NameToLayer(layerName);
  if (layer < 0) {
    engine::Log::Error("SetAllRenderersLayer: no layer named " + layerName);
    return;
  }
  // A std::function is used because a lambda cannot call itself by name. Objects without a
  // renderer keep their layer, but their children are still visited.
  std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
    if (o.GetComponent<engine::Renderer>()) o.SetLayer(layer);
    for (engine::Transform* child : o.transform().children()) walk(child->gameObject());
  };
  walk(*go);
}

void EngineHelper::SetShader(SceneObject* go, const std::string& shader) {
  if (!go) return;
  if (auto* renderer = go->GetComponent<engine::Renderer>())
    if (engine::Material* material = renderer->material()) material->SetShader(shader);
  for (engine::Transform* child : go->transform().children()) SetShader(&child->gameObject(), shader);
}

engine::MeshCollider* EngineHelper::CombineMeshCollidersToTarget(SceneObject* target, bool destroyRigidbody) {
  if (!target) return nullptr;
  const engine::Matrix4x4 toTarget = target->transform().worldToLocalMatrix();
  std::vector<Vector3> vertices;
  std::vector<int> indices;
  for (engine::MeshCollider* collider : target->GetComponentsInChildren<engine::MeshCollider>()) {
    if (const auto& mesh = collider->mesh()) {
      // Takes vertices from the collider's local space through world space into the target's, so
      // the merged mesh keeps its place under the target's own transform.
      const engine::Matrix4x4 m = toTarget * collider->transform().localToWorldMatrix();
      // Indices of each mesh start at 0, so they are shifted by the vertices already collected:
      // after a first mesh of 4 vertices, index 0 of the second becomes 4.
      const int base = static_cast<int>(vertices.size());
      for (const Vector3& v : mesh->vertices()) vertices.push_back(m.MultiplyPoint3x4(v));
      for (int index : mesh->indices()) indices.push_back(base + index);
    }
    // The owner is fetched before its collider is destroyed because the rigidbody lookup still
    // needs it. Colliders without a mesh are destroyed as well.
    SceneObject& owner = collider->gameObject();
    engine::Destroy(collider);
    if (destroyRigidbody)
      if (auto* body = owner.GetComponent<engine::Rigidbody>()) engine::Destroy(body);
  }
  auto* combined = target->AddComponent<engine::MeshCollider>();
  combined->SetMesh(std::move(vertices), std::move(indices));
  return combined;
}
