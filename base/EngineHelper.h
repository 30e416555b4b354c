#pragma once
// Stateless helpers over the engine: lookups by name, template instancing, 2D geometry, world
// bounds of a hierarchy, a rubber-band clamp, table sine and cosine, a fast square root, hues,
// layer masks, renderer settings down a hierarchy and merging mesh colliders. A component type
// only so that it can sit in templates; every operation is static.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {
class MeshCollider;
}

class EngineHelper : public engine::Behaviour {
  NZ_COMPONENT(EngineHelper, engine::Behaviour)

 public:
  // One node of the ring OptimizePolygon works on.
  struct Vector2Node {
    engine::Vector2 point{0, 0};
    Vector2Node* next = nullptr;
  };

  // Entry k is sin(k degrees) rounded to 5 decimals.
  static const std::array<float, 360>& s_sin_values();

  // --- lookups and instancing
  static engine::SceneObject* FindSceneObjectByName(engine::SceneObject* parent, const std::string& name);
  // Direct children first, then each child's subtree in order.
  static engine::SceneObject* FindSceneObjectByNameInAllChildren(engine::SceneObject* parent, const std::string& name);
  template <class T>
  static T* FindComponent(engine::SceneObject* go, const std::string& name) {
    engine::SceneObject* found = FindSceneObjectByNameInAllChildren(go, name);
    return found ? found->GetComponent<T>() : nullptr;
  }
  static engine::SceneObject* InstantiateTemplate(const std::string& path);
  static engine::SceneObject* InstantiateTemplate(const std::string& path, engine::SceneObject* parent);
  static engine::SceneObject* InstantiateTemplate(const std::string& path, const engine::Vector3& position,
                                                  const engine::Quaternion& rotation, engine::SceneObject* parent);
  static engine::SceneObject* InstantiateDump(const std::string& path, engine::SceneObject* parent);
  // Parents `child` under `parent` and resets its local pose.
  static engine::SceneObject* AddChild(engine::SceneObject* parent, engine::SceneObject* child, bool layerFollowParent);

  // --- 2D geometry
  // Degrees, positive counter-clockwise from `from` to `to`.
  static float CalcIncludedAngle(const engine::Vector2& from, const engine::Vector2& to);
  // On the (x, z) plane.
  static float CalcIncludedAngle(const engine::Vector3& from, const engine::Vector3& to);
  // True when the foot of the perpendicular lies on the segment (retPoint is that foot); false
  // otherwise, with retPoint the nearer end.
  static bool ClosestPointOnLine(const engine::Vector2& p1, const engine::Vector2& p2, const engine::Vector2& point,
                                 engine::Vector2& retPoint, float& d);
  static bool IsPointInPoly(const engine::Vector2& testPoint, const std::vector<engine::Vector2>& poly);
  // 0 on the line through start and end; the sign tells the side.
  static float IsPointOnLine(const engine::Vector2& p, const engine::Vector2& start, const engine::Vector2& end);
  // Where the infinite lines p1p2 and p3p4 cross (not finite for parallel lines).
  static engine::Vector2 CalcLineIntersection(const engine::Vector2& p1, const engine::Vector2& p2,
                                              const engine::Vector2& p3, const engine::Vector2& p4);
  // Drops points whose neighbours make a smaller cross product than `optimization`.
  static void OptimizePolygon(const std::vector<engine::Vector2>& inpoints, std::vector<engine::Vector2>& outpoints,
                              float optimization);
  static engine::Bounds CalcSceneObjectBoundsInWorld(engine::SceneObject* go);

  // --- numbers, colours, rendering
  // Clamps with some give: past a limit the value eases out to at most |bufferFactor| x range.
  static float Clamp(float value, float min, float max, float bufferFactor, float damping);
  // Whole degrees only.
  static float HighPerformanceSin(float angle);
  static float HighPerformanceCos(float angle);
  // One Newton step on the inverse root: close to, not exactly, the square root.
  static float Sqrt(float number);
  static engine::Color Hue2RGB(int hue, float alpha);
  static float RGB2Hue(const engine::Color& color);
  // A mask with each named layer's bit; an unknown name sets bit 31.
  static int CalcLayer(const std::vector<std::string>& layers);
  static void SetAllRenderersLayer(engine::SceneObject* go, const std::string& layerName);
  static void SetShader(engine::SceneObject* go, const std::string& shader);
  // Merges every mesh collider of the hierarchy into one new collider on `target`.
  static engine::MeshCollider* CombineMeshCollidersToTarget(engine::SceneObject* target, bool destroyRigidbody);

 private:
  static engine::Bounds LocalMeshBounds(engine::SceneObject& go);
};
