/*
 * Tells entering a room from leaving it by the side of the doorway on which the player's body
 * touches or leaves the trigger. Coming in is an outer contact that opens the door, then an inner
 * exit that starts clean mode and the clock; going out is an inner contact that ends both, then an
 * outer exit that closes the door. b_IsOpen and cleanTime carry the state between these calls.
 */
#include "field/DoorUnit.h"

#include "engine/anim/Animation.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "field/CameraController.h"
#include "field/CarMachine.h"
#include "field/FieldWindows.h"
#include "field/GameManager.h"
#include "field/GamePlayProps.h"
#include "field/PlayerController.h"
#include "services/QuillfenHelper.h"
#include "state/LevelConfig.h"
#include "state/LevelDataManager.h"

NZ_DEFINE_COMPONENT(DoorUnit) {
  t.Field("m_Animation", &DoorUnit::m_Animation)
      .Field("m_Collider", &DoorUnit::m_Collider)
      .Field("openClip", &DoorUnit::openClip)
      .Field("closeClip", &DoorUnit::closeClip);
}

namespace {
void SetPropsPanelOpen(bool open) {
  if (GamePlayProps* props = FieldWindows::Current().GamePlayPropsPanel()) props->b_IsOpen = open;
}
}  // namespace

bool DoorUnit::IsOuterSide(const engine::Vector3& position) const {
  // The collider's centre is local, so it is brought into world space before the comparison. Only
  // the sign of the dot product counts: with forward along +z, a body 0.5 beyond the centre gives
  // 0.5 and is outside, one at -0.5 is inside.
  const engine::Transform& t = transform();
  const engine::Vector3 centre = m_Collider ? t.TransformPoint(m_Collider->center()) : t.position();
  return engine::Vector3::Dot(position - centre, t.forward()) >= 0.0f;
}

void DoorUnit::OnTriggerEnter(engine::Collider& other) {
  if (!CarMachine::IsPlayerContact(other)) return;
  engine::Rigidbody* rb = other.attachedRigidbody();
  if (IsOuterSide(rb->position())) {
    if (m_Animation) m_Animation->Play(openClip);
    b_IsOpen = true;
    return;
  }
  // From inside: the player starts to leave the room.
  if (auto* player = rb->GetComponent<PlayerController>()) player->SetInRoom(false);
  if (CameraController* camera = CameraController::Instance()) camera->SetCleanMode(false);
  SetPropsPanelOpen(false);
  LevelConfig* level = GameManager::CurrentLevel();
  // Counts a cleaning on the way out; with no current level it is booked under index 0.
  if (LevelDataManager* levels = LevelDataManager::Instance()) levels->AddLevelCleanTimes(level ? level->Index : 0);
  // Reports the stay in seconds: entered at 12.0 and left at 47.5 gives 35.5.
  QuillfenHelper::Track("clean", {2, engine::Time::time() - cleanTime});
}

void DoorUnit::OnTriggerExit(engine::Collider& other) {
  if (!CarMachine::IsPlayerContact(other)) return;
  engine::Rigidbody* rb = other.attachedRigidbody();
  if (IsOuterSide(rb->position())) {
    // The closing clip plays only after an opening from outside, so an outer exit with the door
    // already shut does nothing.
    if (b_IsOpen) {
      if (m_Animation) m_Animation->Play(closeClip);
      b_IsOpen = false;
    }
    return;
  }
  // Left on the inner side: the player has entered the room.
  if (auto* player = rb->GetComponent<PlayerController>()) player->SetInRoom(true);
  if (CameraController* camera = CameraController::Instance()) camera->SetCleanMode(true);
  SetPropsPanelOpen(true);
  // The clock starts once the player is clear of the doorway on the inner side, and the next inner
  // contact reads it.
  cleanTime = engine::Time::time();
  QuillfenHelper::Track("clean", {1});
}
