#pragma once
// Whether a query (raycast, overlap) reports trigger colliders.
namespace engine {

enum class QueryTriggerInteraction {
  UseGlobal = 0,  // the world setting decides (Physics::SetQueriesHitTriggers)
  Ignore = 1,
  Collide = 2,
};

}  // namespace engine
