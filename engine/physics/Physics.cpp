/*
 * Forwards static calls to the one PhysicsSystem and holds no state of its own. The Ray overloads
 * unpack origin and direction and go through the vector overloads, which give the system a hit to
 * fill or a list to append to. List queries return their results by value.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsSystem.h"

namespace engine {

Vector3 Physics::gravity() { return PhysicsSystem::Get().gravity(); }
void Physics::SetGravity(const Vector3& g) { PhysicsSystem::Get().SetGravity(g); }
void Physics::SetQueriesHitTriggers(bool hit) { PhysicsSystem::Get().SetQueriesHitTriggers(hit); }

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  PhysicsSystem::Get().IgnoreLayerCollision(layer1, layer2, ignore);
}
bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  return PhysicsSystem::Get().GetIgnoreLayerCollision(layer1, layer2);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  // The null hit says that the caller wants the yes or no answer without details.
  return PhysicsSystem::Get().Raycast(origin, direction, maxDistance, layerMask, triggers, nullptr);
}
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
  // Cleared first, so that nothing from an earlier query is left in a hit that the caller reuses.
  hit = RaycastHit();
  return PhysicsSystem::Get().Raycast(origin, direction, maxDistance, layerMask, triggers, &hit);
}
bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  return Raycast(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}
bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
  return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}
std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> out;
  PhysicsSystem::Get().RaycastAll(origin, direction, maxDistance, layerMask, triggers, out);
  return out;
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
  std::vector<Collider*> out;
  PhysicsSystem::Get().OverlapSphere(center, radius, layerMask, triggers, out);
  return out;
}
bool Physics::CheckSphere(const Vector3& center, float radius, int layerMask, QueryTriggerInteraction triggers) {
  // Collects the full list just to test it for emptiness, so it costs as much as OverlapSphere.
  // The mask is passed on explicitly because the defaults differ: CheckSphere leaves out the
  // Ignore Raycast layer, OverlapSphere takes all layers.
  return !OverlapSphere(center, radius, layerMask, triggers).empty();
}

}  // namespace engine
