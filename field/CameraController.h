#pragma once
// The camera rig of the game scene: it follows a target at an offset and carries the main camera,
// whose local rotation and field of view it steers. The play field, the windows and the tutorial
// switch its view (follow, clean, upgrade, a given target). It plays the level-start clip that sets
// the player down and opens the in-play screen, the truck's departure clip, and the unlock
// showcase that flies the view to a newly available object and back to the player.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"

namespace engine {
class Animation;
class Camera;
class Transform;
}  // namespace engine

class CameraController : public engine::Behaviour {
  NZ_COMPONENT(CameraController, engine::Behaviour)

 public:
  // The field of view of a showcased object.
  static constexpr float kShowcaseFOV = 16.0f;

  static CameraController* Instance();

  engine::Ref<engine::Animation> CameraAni;
  bool IsLerp = true;
  float smoothTime = 0.2f;
  engine::Ref<engine::Camera> mainCamera;
  engine::Ref<engine::Transform> target;
  engine::Ref<engine::Transform> unlockTarget;
  std::function<void()> onShowUnlockStart;
  float targetSpeed = 10.0f;
  float targetFOV = 40.0f;
  engine::Vector3 targetDir;
  engine::Quaternion targetRotation = engine::Quaternion::identity;
  engine::Vector3 currentVelocity;

  void SetTarget(engine::Transform* t) { target = t; }
  void SetCleanMode(bool open);
  void SetUpgradeMode(bool open);
  void SetTargetViewMode(engine::Transform* followTarget, float speed, float fov, const engine::Vector3& dir,
                         const engine::Vector3& angle);
  void SetTargetViewModeForce(engine::Transform* followTarget, float fov, const engine::Vector3& dir,
                              const engine::Vector3& angle);
  void SetDefaultViewMode(bool forceSet);
  void PlayLevelStartAnimation();
  void PlayCarMoveAnimation();
  // Events of the clip "Camera_Start".
  void StartAnimationEvent();
  void StartAnimationOver();
  // Arms a showcase of `t` for the end of the next level-start clip.
  void SetShowUnlockTargetOnAnimationOver(engine::Transform* t, std::function<void()> onStartShow);
  // Runs a showcase of `t` now with the joystick blocked; at its end `onCameraOver` runs, then the
  // joystick is released.
  void SetShowUnlockGuide(engine::Transform* t, std::function<void()> onCameraOver);
  void TestSetPlayerTarget();
  void LogDirection();
  // Whether a showcase is flying the view.
  bool IsShowingUnlock() const { return showcase_.IsRunning(); }

  void Awake() override;
  void Start() override;
  void LateUpdate() override;

 private:
  bool ClipPlaying() const;
  void StartShowcase(std::function<void()> onOver);
  engine::Routine ShowUnlockTarget(std::function<void()> onOver);

  engine::RoutineHandle showcase_;
};
