/*
 * Opens a bonus-room door on contact with the player, straight away while the stored preference is
 * unset and through the bonus-room window once it is 1; both paths end in DoOpen, whose flag makes
 * later collisions return early.
 */
#include "field/VideoDoorUnit.h"

#include "base/PerRun.h"
#include "engine/anim/Animation.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "field/FieldWindows.h"

NZ_DEFINE_COMPONENT(VideoDoorUnit) {
  t.Field("m_Animation", &VideoDoorUnit::m_Animation)
      .Field("m_Collider", &VideoDoorUnit::m_Collider)
      .Method("DoOpen", &VideoDoorUnit::DoOpen);
}

namespace {
engine::Ref<VideoDoorUnit>& Slot() {
  static PerRun<engine::Ref<VideoDoorUnit>> instance;
  return *instance;
}
}  // namespace

VideoDoorUnit* VideoDoorUnit::Instance() { return Slot().get(); }

void VideoDoorUnit::Awake() { Slot() = this; }

void VideoDoorUnit::DoOpen() {
  isOpen_ = true;
  if (m_Animation) m_Animation->Play();
  if (m_Collider) m_Collider->SetEnabled(false);
}

void VideoDoorUnit::OnCollisionEnter(engine::Collision& collision) {
  if (isOpen_) return;
  engine::Rigidbody* rb = collision.rigidbody();
  if (!rb || !rb->gameObject().CompareTag("Player")) return;
  if (engine::Prefs::GetInt("_FirstVideoDoor_", 0) == 1) {
    // The callback may run when this door no longer exists, so it keeps a Ref and opens the door
    // only if get still yields one.
    engine::Ref<VideoDoorUnit> self(this);
    FieldWindows::Current().OpenBonusRoom([self] {
      if (VideoDoorUnit* door = self.get()) door->DoOpen();
    });
    return;
  }
  // The first bonus-room door of an installation opens for free.
  DoOpen();
  // Written only on the free path, so a door opened through the window leaves the preference as it
  // was.
  engine::Prefs::SetInt("_FirstVideoDoor_", 1);
  engine::Prefs::Save();
}
