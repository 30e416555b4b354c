#pragma once
// What the physics module's files share: small helpers over layers and drag.
#include <cmath>
#include <cstdint>

namespace engine::physics_internal {

inline std::uint32_t LayerBit(int layer) { return layer >= 0 && layer < 32 ? (1u << layer) : 0u; }

// Bullet's damping multiplies the velocity by (1 - d)^dt; ours by 1 / (1 + drag * dt).
inline float DampingFor(float drag, float dt) {
  if (drag <= 0.0f || dt <= 0.0f) return 0.0f;
  return 1.0f - std::pow(1.0f + drag * dt, -1.0f / dt);
}

}  // namespace engine::physics_internal
