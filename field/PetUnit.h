#pragma once
// The pet model that follows the player: it glides after its follow point, easing faster the
// further it lags, and turns towards the point's rotation. While the player is in a room it works:
// a pet that sells by itself sells part of the bag every 20 s, else a pet with a black-hole period
// drops a black hole at the player's feet at that period. The pet window borrows the model for its
// preview by moving the follow point.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Transform;
}

class PetUnit : public engine::Behaviour {
  NZ_COMPONENT(PetUnit, engine::Behaviour)

 public:
  // Seconds between two sales of a pet that sells by itself.
  static constexpr float kAutoSellPeriod = 20.0f;

  // The easing rate at full lag, and the lag at which it is reached.
  float maxSpeed = 4.0f;
  float maxDistance = 3.0f;
  engine::Ref<engine::Transform> followPoint;
  float curveSpeed = 0.0f;

  // With updatePos the pet jumps to the point at once.
  void InitFollowPoint(engine::Transform* point, bool updatePos);
  // Jumps to the follow point's position and rotation.
  void ForceUpdatePosition();
  // Restarts the pet's work (one routine at most, selling first); called on entering a room.
  void PetFunctionStart();
  void PetFunctionStop();

  void Start() override;
  void Update() override;

 private:
  engine::Routine AutoSell();
  engine::Routine AutoProps();
};
