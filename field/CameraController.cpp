#include "field/CameraController.h"

#include "base/PerRun.h"
#include "engine/anim/Animation.h"
#include "engine/core/Mathf.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "field/CarController.h"
#include "field/GameManager.h"
#include "field/PlayerController.h"
#include "state/GameSetting.h"
#include "ui/UIGamePlay.h"
#include "ui/UIManager.h"

using engine::Quaternion;
using engine::Vector3;

NZ_DEFINE_COMPONENT(CameraController) {
  t.Field("CameraAni", &CameraController::CameraAni)
      .Field("smoothTime", &CameraController::smoothTime)
      .Field("mainCamera", &CameraController::mainCamera)
      .Method("StartAnimationEvent", &CameraController::StartAnimationEvent)
      .Method("StartAnimationOver", &CameraController::StartAnimationOver)
      .Method("PlayLevelStartAnimation", &CameraController::PlayLevelStartAnimation)
      .Method("PlayCarMoveAnimation", &CameraController::PlayCarMoveAnimation);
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
}  // namespace

CameraController* CameraController::Instance() { return Slot().get(); }

void CameraController::Awake() { Slot() = this; }

void CameraController::Start() {
  if (!mainCamera) mainCamera = engine::Camera::main();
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

void CameraController::LateUpdate() {
  engine::Transform* followed = target.get();
  if (!followed) return;
  engine::Camera* camera = mainCamera.get();
  engine::Transform& rig = transform();
  const Vector3 goal = followed->position() + targetDir;
  if (IsLerp) {
    const float dt = engine::Time::smoothDeltaTime();
    rig.SetPosition(Vector3::SmoothDamp(rig.position(), goal, currentVelocity, smoothTime, targetSpeed, dt));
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
  if (!forceSet) return;
  if (target) transform().SetPosition(target->position() + targetDir);
  if (engine::Camera* camera = mainCamera.get()) {
    camera->fieldOfView = targetFOV;
    camera->transform().SetLocalRotation(targetRotation);
  }
}

void CameraController::PlayLevelStartAnimation() {
  if (CameraAni && CameraAni->Play("Camera_Start")) return;
  // A rig without its clip hands play over at once.
  StartAnimationEvent();
  StartAnimationOver();
}

void CameraController::PlayCarMoveAnimation() {
  if (CameraAni) CameraAni->Play("Camera_Run");
}

void CameraController::StartAnimationEvent() {
  if (PlayerController* player = PlayerController::Instance()) player->SetActive(true);
  if (CarController* car = CarController::Instance()) car->SetBoxActive(false);
  if (GameManager* level = GameManager::Instance())
    if (level->RootRoof) level->RootRoof->gameObject().SetActive(false);
}

void CameraController::StartAnimationOver() {
  IsLerp = true;
  // The unlock showcase flies the view later; for now its start callback runs at once.
  if (unlockTarget) {
    unlockTarget = nullptr;
    if (onShowUnlockStart) {
      auto start = std::move(onShowUnlockStart);
      onShowUnlockStart = nullptr;
      start();
    }
  }
  target = PlayerRoot();
  if (UIManager* ui = UIManager::Instance()) ui->OpenWindow<UIGamePlay>(EUIName::GamePlay);
}

void CameraController::SetShowUnlockTargetOnAnimationOver(engine::Transform* t, std::function<void()> onStartShow) {
  unlockTarget = t;
  onShowUnlockStart = std::move(onStartShow);
}
