/*
 * Moves a safe between its place in the level and the camera, turns the dial's cursor and plays
 * out the reward. An accepted offer calls Show(true), which opens the dial window on this safe.
 * Show, StartCursor and StopCursor mostly set state that Update applies frame by frame. Open runs
 * the Opening coroutine, which pays the diamonds and finally switches the safe off.
 */
#include "field/SafeUnit.h"

#include <cmath>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "field/FieldWindows.h"
#include "services/Common.h"
#include "services/QuillfenHelper.h"
#include "state/GameData.h"
#include "state/PropsConfig.h"

using engine::Vector3;

NZ_DEFINE_COMPONENT(SafeUnit) {
  t.Field("config", &SafeUnit::config)
      .Field("cursorCenter", &SafeUnit::cursorCenter)
      .Field("m_Animation", &SafeUnit::m_Animation)
      .Field("boxCollider", &SafeUnit::boxCollider)
      .Field("rotateSpeed", &SafeUnit::rotateSpeed)
      .Field("rotateInterval", &SafeUnit::rotateInterval)
      .Field("showSpeed", &SafeUnit::showSpeed)
      .Field("diamond", &SafeUnit::diamond)
      .Field("showDirction", &SafeUnit::showDirction)
      .Field("diamondObj", &SafeUnit::diamondObj)
      .Method("StartCursor", &SafeUnit::StartCursor)
      .Method("StopCursor", &SafeUnit::StopCursor)
      .Method("OpenSafeDoorSound", &SafeUnit::OpenSafeDoorSound)
      .Method("InitShowDirection", &SafeUnit::InitShowDirection)
      .Method("LogNowDirection", &SafeUnit::LogNowDirection);
}

namespace {
bool IsPlayer(engine::Collider& other) {
  engine::Rigidbody* body = other.attachedRigidbody();
  return body && body->gameObject().CompareTag("Player");
}
}  // namespace

int SafeUnit::NumberOfAngle(float a) {
  // Written as negated comparisons so that a NaN angle also gives -1.
  if (!(a >= 0.0f) || !(a < 360.0f)) return -1;
  // The last two sectors are cut unevenly on the dial art: 288-326 and 326-360.
  if (a >= 326.0f) return 9;
  if (a >= 288.0f) return 8;
  // Below 288 there are eight even sectors of 36 degrees: 100 / 36 = 2.78 gives digit 2.
  return static_cast<int>(a / 36.0f);
}

int SafeUnit::NowNumber() const {
  if (!cursorCenter) return -1;
  return NumberOfAngle(cursorCenter->localEulerAngles().z);
}

void SafeUnit::StopCursor() {
  b_IsRotate = false;
  // Update writes this angle back each frame while the cursor is stopped.
  if (cursorCenter) endAngle = cursorCenter->localEulerAngles();
  // Each call flips the direction, so call it once per stop.
  rotateSpeed = -rotateSpeed;
}

void SafeUnit::Start() {
  // Recorded before the first Update moves the safe, as this is the pose it glides back to when no
  // longer shown.
  defaultPos = transform().position();
  defaultFoward = transform().forward();
}

void SafeUnit::Update() {
  // Each frame covers a share of the remaining way, so the glide slows as it nears the target.
  // With showSpeed 5 at 60 frames a second the share is about 0.083.
  const float blend = engine::Time::smoothDeltaTime() * showSpeed;
  engine::Camera* main = engine::Camera::main();
  engine::Transform& self = transform();
  Vector3 forwardTarget = defaultFoward, positionTarget = defaultPos;
  // The target is taken from the camera each frame, so a shown safe follows it. The offset
  // showDirction is in world axes and does not turn with the camera.
  if (b_IsShow && main) {
    forwardTarget = -main->transform().forward();
    positionTarget = main->transform().position() + showDirction;
  }
  // A shown safe without a main camera keeps its pose instead of gliding home.
  if (!b_IsShow || main) {
    const Vector3 forward = Vector3::Lerp(self.forward(), forwardTarget, blend);
    // Blending between nearly opposite directions can pass close to zero length, which gives no
    // direction to face.
    if (forward.sqrMagnitude() > 1e-8f) self.SetForward(forward);
    self.SetPosition(Vector3::Lerp(self.position(), positionTarget, blend));
  }
  if (!cursorCenter) return;
  if (b_IsRotate)
    cursorCenter->Rotate(Vector3(0, 0, engine::Time::smoothDeltaTime() * rotateSpeed));
  else
    cursorCenter->SetLocalEulerAngles(endAngle);
}

void SafeUnit::OnTriggerEnter(engine::Collider& other) {
  // After Show(false) the collider is on again while the player may still stand inside it. The
  // flag blocks a new offer until the player has left.
  if (!IsPlayer(other) || b_IsShowNextTime) return;
  engine::Ref<SafeUnit> self(this);
  FieldWindows::Current().OpenPropsOffer(config.get(), [self] {
    if (SafeUnit* safe = self.get()) safe->Show(true);
  });
}

void SafeUnit::OnTriggerExit(engine::Collider& other) {
  if (!IsPlayer(other)) return;
  if (!b_IsShow) FieldWindows::Current().ClosePropsOffer(config.get());
  b_IsShowNextTime = false;
}

void SafeUnit::Show(bool show) {
  b_IsShow = show;
  // Off while the safe is shown, so the moving safe does not trigger offers.
  if (boxCollider) boxCollider->SetEnabled(!show);
  if (!show) {
    b_IsShowNextTime = true;
    return;
  }
  FieldWindows::Current().OpenSafeDial(*this);
}

void SafeUnit::Open(std::function<void()> onOver) { StartRoutine(Opening(std::move(onOver))); }

// A missing animation or clip counts as length 0, so Opening goes on without that wait.
float SafeUnit::ClipLength(const char* clip) const {
  engine::AnimationClip* c = m_Animation ? m_Animation->GetClip(clip) : nullptr;
  return c ? c->length : 0.0f;
}

engine::Routine SafeUnit::Opening(std::function<void()> onOver) {
  if (m_Animation) m_Animation->Play("Safe_Open");
  co_await engine::Seconds(ClipLength("Safe_Open"));

  // The flight's start is the point in the interface camera's world that lies over the safe on
  // screen. It stays empty if either camera is missing, and the payment is made all the same.
  std::optional<Vector3> start;
  if (engine::Camera* uiCamera = FieldWindows::Current().InterfaceCamera()) {
    engine::Camera* main = engine::Camera::main();
    if (main) {
      Vector3 screen = main->WorldToScreenPoint(transform().position());
      screen.z = 0.0f;
      start = uiCamera->ScreenToWorldPoint(screen);
    }
  }
  // Paid before the remaining animations, so an interruption during them cannot lose the diamonds.
  // The tracked total is read after the payment.
  GameData::SetDiamond(diamond, start);
  QuillfenHelper::Track("getDiamond", {diamond, 2, GameData::GetDiamond()});

  // The diamonds vanish over a second, from the last model to the first.
  const int n = static_cast<int>(diamondObj.size());
  // As d falls from 1 to 0 the index runs backwards: with 5 models, d = 1 gives 4 and d = 0.5
  // gives 2. A long frame can skip an index, so the loop further down switches off whatever is
  // left.
  for (float d = 1.0f; d >= 0.0f; d -= engine::Time::smoothDeltaTime()) {
    if (n > 0) {
      const float at = engine::Mathf::Lerp(0.0f, static_cast<float>(n - 1), d);
      const int index = engine::Mathf::Clamp(static_cast<int>(at), 0, n - 1);
      if (engine::SceneObject* o = diamondObj[static_cast<std::size_t>(index)].get()) o->SetActive(false);
    }
    co_await engine::NextFrame();
  }
  for (auto& o : diamondObj)
    if (o) o->SetActive(false);
  if (m_Animation) m_Animation->Play("Safe_Close");
  co_await engine::Seconds(ClipLength("Safe_Close"));

  if (onOver) onOver();
  const int paid = diamond;
  FieldWindows::Current().OpenDiamondDouble(paid, FieldWindows::EDiamondSource::Safe);
  // Hiding the safe ends this routine, so it comes last.
  gameObject().SetActive(false);
}

void SafeUnit::OpenSafeDoorSound() { Common::PlaySoundEffect("Common:door"); }

void SafeUnit::InitShowDirection() {
  // Stores the safe's current offset from the camera as the one Update uses when showing it.
  if (engine::Camera* main = engine::Camera::main()) showDirction = transform().position() - main->transform().position();
}

void SafeUnit::LogNowDirection() {
  engine::Camera* main = engine::Camera::main();
  if (!main) return;
  const Vector3 d = transform().position() - main->transform().position();
  engine::Log::Error("Safe direction: (" + std::to_string(d.x) + ", " + std::to_string(d.y) + ", " + std::to_string(d.z) +
                     ")");
}
