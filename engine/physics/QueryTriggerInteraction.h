#pragma once
// Whether a query (raycast, overlap) reports trigger colliders.
namespace engine {

enum class QueryTriggerInteraction {
  UseGlobal = 0,  // Physics::queriesHitTriggers() decides
  Ignore = 1,
  Collide = 2,
};

}  // namespace engine
