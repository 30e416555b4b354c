#pragma once
// A safe in a level: touching it offers it through the booster panel; once taken it glides in
// front of the camera and the dial window opens bound to it. The window stops the cursor on the
// dial and reads a digit from its angle; when every digit is matched the safe opens, pays its
// diamonds and offers the diamond-multiplier reel.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"

namespace engine {
class Animation;
class BoxCollider;
class Collider;
class SceneObject;
class Transform;
}  // namespace engine
class PropsConfig;

class SafeUnit : public engine::Behaviour {
  NZ_COMPONENT(SafeUnit, engine::Behaviour)

 public:
  engine::Ref<PropsConfig> config;
  engine::Ref<engine::Transform> cursorCenter;
  engine::Ref<engine::Animation> m_Animation;
  engine::Ref<engine::BoxCollider> boxCollider;
  float rotateSpeed = 100.0f;
  float rotateInterval = 1.0f;
  float showSpeed = 5.0f;
  int diamond = 15;
  engine::Vector3 showDirction;
  std::vector<engine::Ref<engine::SceneObject>> diamondObj;
  engine::Vector3 defaultPos;
  engine::Vector3 defaultFoward;
  engine::Quaternion showQua;
  bool b_IsShowNextTime = false;
  bool b_IsShow = false;
  bool b_IsRotate = false;
  engine::Vector3 endAngle;

  // The digit under the cursor; -1 for an angle outside [0, 360).
  int NowNumber() const;
  static int NumberOfAngle(float angle);

  void Show(bool show);
  void StartCursor() { b_IsRotate = true; }
  // Holds the cursor where it is; the next start spins the other way.
  void StopCursor();
  // Opens, pays and closes again; onOver runs once it has closed.
  void Open(std::function<void()> onOver);
  void OpenSafeDoorSound();
  void InitShowDirection();
  void LogNowDirection();

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  engine::Routine Opening(std::function<void()> onOver);
  float ClipLength(const char* clip) const;
};
