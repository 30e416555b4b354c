/*
 * Steers the rig by a set of goal values: target, targetDir, targetFOV, targetRotation and
 * targetSpeed. The view-mode methods mostly just change these goals, and LateUpdate carries the
 * rig and camera toward them, gliding when IsLerp is set and jumping when it is not. The level
 * start runs through StartAnimationEvent and then StartAnimationOver, which turns gliding on and
 * either follows the player or starts a showcase. A showcase is a routine that swaps the target
 * and waits while LateUpdate does the flying.
 */
#include "field/CameraController.h"

#include "base/PerRun.h"
#include "engine/anim/Animation.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "field/CarController.h"
#include "field/FieldWindows.h"
#include "field/GameManager.h"
#include "field/InputManager.h"
#include "field/PlayerController.h"
#include "state/GameSetting.h"

using engine::Quaternion;
using engine::Vector3;

NZ_DEFINE_COMPONENT(CameraController) {
  t.Field("CameraAni", &CameraController::CameraAni)
      .Field("smoothTime", &CameraController::smoothTime)
      .Field("mainCamera", &CameraController::mainCamera)
      .Method("StartAnimationEvent", &CameraController::StartAnimationEvent)
      .Method("StartAnimationOver", &CameraController::StartAnimationOver)
      .Method("PlayLevelStartAnimation", &CameraController::PlayLevelStartAnimation)
      .Method("PlayCarMoveAnimation", &CameraController::PlayCarMoveAnimation)
      .Method("TestSetPlayerTarget", &CameraController::TestSetPlayerTarget)
      .Method("LogDirection", &CameraController::LogDirection);
}

namespace {
engine::Ref<CameraController>& Slot() {
  static PerRun<engine::Ref<CameraController>> instance;
  return *instance;
}
engine::Transform* PlayerRoot() {
  PlayerController* player = PlayerController::Instance();
  return player ? player->m_Root.get() : nullptr;
}
void BlockInput(bool block) {
  if (InputManager* input = InputManager::Instance()) input->SetBlockInput(block);
}
void OpenGamePlay() { FieldWindows::Current().OpenGamePlay(); }
}  // namespace

CameraController* CameraController::Instance() { return Slot().get(); }

void CameraController::Awake() { Slot() = this; }

void CameraController::Start() {
  if (!mainCamera) mainCamera = engine::Camera::main();
  // Until the start clip is over the rig sticks to its target without lag. The target itself is
  // left alone here, since the truck may already have set it in its own Start.
  IsLerp = false;
  targetSpeed = GameSetting::CameraFollowSpeed();
  targetRotation = Quaternion::Euler(GameSetting::CameraFollowAngle());
  targetDir = GameSetting::CameraFollowDir();
  targetFOV = GameSetting::CameraDefaultFOV();
  if (engine::Camera* camera = mainCamera.get()) {
    camera->transform().SetLocalRotation(targetRotation);
    camera->fieldOfView = targetFOV;
  }
}

bool CameraController::ClipPlaying() const { return CameraAni && CameraAni->isPlaying(); }

// Runs after the Update calls, so the followed object has already moved this frame.
void CameraController::LateUpdate() {
  engine::Transform* followed = target.get();
  if (!followed) return;
  engine::Camera* camera = mainCamera.get();
  engine::Transform& rig = transform();
  // The offset is in world axes and does not turn with the target: a target at (10, 0, 5) with
  // targetDir (0, 8, -6) puts the rig at (10, 8, -1).
  const Vector3 goal = followed->position() + targetDir;
  if (IsLerp) {
    const float dt = engine::Time::smoothDeltaTime();
    // currentVelocity carries the damping state from frame to frame. targetSpeed caps the rig's
    // speed here and also sets the pace of the rotation below.
    rig.SetPosition(Vector3::SmoothDamp(rig.position(), goal, currentVelocity, smoothTime, targetSpeed, dt));
    // A playing clip keeps control of the camera's field of view and rotation, while the rig goes
    // on following.
    if (ClipPlaying() || !camera) return;
    camera->fieldOfView = engine::Mathf::Lerp(camera->fieldOfView, targetFOV, dt * GameSetting::CameraFOVSpeed());
    camera->transform().SetLocalRotation(
        Quaternion::Lerp(camera->transform().localRotation(), targetRotation, dt * targetSpeed));
  } else {
    rig.SetPosition(goal);
    if (ClipPlaying() || !camera) return;
    camera->fieldOfView = targetFOV;
    camera->transform().SetLocalRotation(targetRotation);
  }
}

// Changes the zoom alone; target, offset and angle stay as they are. Closing returns to the
// default zoom, not to the one before.
void CameraController::SetCleanMode(bool open) {
  targetFOV = open ? GameSetting::CameraCleanFOV() : GameSetting::CameraDefaultFOV();
}

void CameraController::SetUpgradeMode(bool open) {
  targetFOV = open ? GameSetting::CameraUpgradeFOV() : GameSetting::CameraDefaultFOV();
  targetDir = open ? GameSetting::CameraUpgradeDir() : GameSetting::CameraFollowDir();
  targetRotation = Quaternion::Euler(open ? GameSetting::CameraUpgradeAngle() : GameSetting::CameraFollowAngle());
}

void CameraController::SetTargetViewMode(engine::Transform* followTarget, float speed, float fov, const Vector3& dir,
                                         const Vector3& angle) {
  target = followTarget;
  targetSpeed = speed;
  targetFOV = fov;
  targetDir = dir;
  targetRotation = Quaternion::Euler(angle);
}

void CameraController::SetTargetViewModeForce(engine::Transform* followTarget, float fov, const Vector3& dir,
                                              const Vector3& angle) {
  // The next LateUpdate jumps to the new view. Gliding stays off until SetDefaultViewMode or
  // StartAnimationOver turns it on again, and the present targetSpeed is passed through unchanged.
  IsLerp = false;
  SetTargetViewMode(followTarget, targetSpeed, fov, dir, angle);
}

void CameraController::SetDefaultViewMode(bool forceSet) {
  IsLerp = true;
  PlayerController* player = PlayerController::Instance();
  target = player ? &player->transform() : nullptr;
  targetSpeed = GameSetting::CameraFollowSpeed();
  targetFOV = GameSetting::CameraDefaultFOV();
  targetDir = GameSetting::CameraFollowDir();
  targetRotation = Quaternion::Euler(GameSetting::CameraFollowAngle());
  // Without forceSet the view glides back from where it is. With it, the rig and camera are placed
  // now, and later frames glide from there.
  if (!forceSet) return;
  if (target) transform().SetPosition(target->position() + targetDir);
  if (engine::Camera* camera = mainCamera.get()) {
    camera->fieldOfView = targetFOV;
    camera->transform().SetLocalRotation(targetRotation);
  }
}

void CameraController::PlayLevelStartAnimation() {
  // When the clip plays, its events make the two calls below; returning here keeps them from
  // running twice.
  if (CameraAni && CameraAni->Play("Camera_Start")) return;
  // A rig without its clip hands play over at once.
  StartAnimationEvent();
  StartAnimationOver();
}

void CameraController::PlayCarMoveAnimation() {
  if (CameraAni) CameraAni->Play("Camera_Run");
}

void CameraController::StartAnimationEvent() {
  // Undoes what the truck's SetMove did when it drove off: the player was hidden and the box
  // shown.
  if (PlayerController* player = PlayerController::Instance()) player->SetActive(true);
  if (CarController* car = CarController::Instance()) car->SetBoxActive(false);
  if (GameManager* level = GameManager::Instance())
    if (level->RootRoof) level->RootRoof->gameObject().SetActive(false);
}

void CameraController::StartAnimationOver() {
  IsLerp = true;
  // With nothing to showcase, play opens at once; otherwise the in-play screen waits for the
  // showcase to end.
  if (!unlockTarget) {
    target = PlayerRoot();
    OpenGamePlay();
    return;
  }
  StartShowcase(OpenGamePlay);
  // The showcase has taken its first step, so a tip shown here comes up as the view starts to fly.
  if (onShowUnlockStart) {
    // Moved out and cleared before the call, so it runs once and may arm a new callback without
    // that being wiped afterwards.
    auto start = std::move(onShowUnlockStart);
    onShowUnlockStart = nullptr;
    start();
  }
}

void CameraController::SetShowUnlockTargetOnAnimationOver(engine::Transform* t, std::function<void()> onStartShow) {
  unlockTarget = t;
  onShowUnlockStart = std::move(onStartShow);
}

void CameraController::SetShowUnlockGuide(engine::Transform* t, std::function<void()> onCameraOver) {
  unlockTarget = t;
  BlockInput(true);
  StartShowcase([onCameraOver = std::move(onCameraOver)] {
    if (onCameraOver) onCameraOver();
    BlockInput(false);
  });
}

void CameraController::StartShowcase(std::function<void()> onOver) {
  // One showcase runs at a time: the one in flight is stopped before its handle is replaced, or
  // two routines would fight over target.
  StopRoutine(showcase_);
  showcase_ = StartRoutine(ShowUnlockTarget(std::move(onOver)));
}

engine::Routine CameraController::ShowUnlockTarget(std::function<void()> onOver) {
  target = unlockTarget;
  targetFOV = kShowcaseFOV;
  // No time limit: the view flies until it is there (an object gone meanwhile ends the flight).
  co_await engine::Until([this] {
    engine::Transform* shown = target.get();
    return !shown || (transform().position() - (shown->position() + targetDir)).magnitude() < 1.0f;
  });
  co_await engine::Seconds(2.0f);
  target = PlayerRoot();
  targetFOV = GameSetting::CameraDefaultFOV();
  co_await engine::Seconds(0.5f);
  // Cleared before onOver, so a callback that arms another target keeps it, and a later
  // StartAnimationOver does not repeat this one.
  unlockTarget = nullptr;
  if (onOver) onOver();
}

void CameraController::TestSetPlayerTarget() {
  if (engine::SceneObject* player = engine::SceneObject::FindWithTag("Player")) target = &player->transform();
}

void CameraController::LogDirection() {
  if (!target) return;
  // Once the rig has settled this equals targetDir, so the logged numbers can be used as a follow
  // offset.
  const Vector3 d = transform().position() - target->position();
  engine::Log::Infof("Camera Direct: ({}, {}, {})", d.x, d.y, d.z);
}
