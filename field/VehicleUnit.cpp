/*
 * Copies the role animator's "Speed" to the vehicle's animator every frame, keeping both in step;
 * if either animator or the player is absent, the frame is skipped.
 */
#include "field/VehicleUnit.h"

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "field/PlayerController.h"

NZ_DEFINE_COMPONENT(VehicleUnit) {
  t.Field("RolePoint", &VehicleUnit::RolePoint).Field("VehicleAni", &VehicleUnit::VehicleAni);
}

void VehicleUnit::Update() {
  PlayerController* player = PlayerController::Instance();
  if (VehicleAni && player && player->m_AniRole) VehicleAni->SetFloat("Speed", player->m_AniRole->GetFloat("Speed"));
}
