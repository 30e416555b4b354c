/*
 * Loads the player's bag into a box and then flies it off, with b_IsSelling marking the loading
 * and b_IsMove the flight. OnTriggerEnter starts a sale through OnGetDrone, whose callback feeds
 * each sold amount to OnUpdateVolum; a full box, an empty bag or the player's exit then leads to
 * StartMotion and the DoMotion routine. New contacts are refused while either flag is set, so
 * bricks and volume belong to one load at a time.
 */
#include "field/DroneUnit.h"

#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "field/CarController.h"
#include "field/GameManager.h"
#include "field/PlayerController.h"
#include "services/Common.h"
#include "services/QuillfenHelper.h"
#include "state/PlayerDataManager.h"

using engine::Vector3;

NZ_DEFINE_COMPONENT(DroneUnit) {
  t.Field("RootAni", &DroneUnit::RootAni)
      .Field("DroneTrans", &DroneUnit::DroneTrans)
      .Field("BoxAnimator", &DroneUnit::BoxAnimator)
      .Field("PointSell", &DroneUnit::PointSell)
      .Field("BrickList", &DroneUnit::BrickList)
      .Method("OnGetDrone", &DroneUnit::OnGetDrone)
      .Method("OnUpdateVolum", &DroneUnit::OnUpdateVolum)
      .Method("StartMotion", &DroneUnit::StartMotion)
      .Method("SetBoxDroneChild", &DroneUnit::SetBoxDroneChild)
      .Method("SetBoxRootChild", &DroneUnit::SetBoxRootChild);
}

namespace {
bool IsPlayer(engine::Collider& other) {
  engine::Rigidbody* body = other.attachedRigidbody();
  return body && body->gameObject().CompareTag("Player");
}

// Without player data the capacity is 0, which OnUpdateVolum must handle before it divides.
int DroneSize() {
  PlayerDataManager* p = PlayerDataManager::Instance();
  return p ? p->DroneSize() : 0;
}

float DroneSpeed() {
  PlayerDataManager* p = PlayerDataManager::Instance();
  return p ? p->DroneSpeed() : 0.0f;
}
}  // namespace

void DroneUnit::OnTriggerEnter(engine::Collider& other) {
  if (!IsPlayer(other) || b_IsMove || b_IsSelling) return;
  PlayerController* player = PlayerController::Instance();
  if (player && player->TotalSuckMass > 0.0f) OnGetDrone();
}

void DroneUnit::OnTriggerExit(engine::Collider& other) {
  // An exit matters only during a sale that has already put something in the box; after a full box
  // or an empty bag b_IsSelling is false, so the flight is not started a second time.
  if (!IsPlayer(other) || !b_IsSelling || !(nowVolum > 0.0f)) return;
  b_IsSelling = false;
  if (PlayerController* player = PlayerController::Instance()) player->StopTrahSell();
  StartMotion();
}

void DroneUnit::OnGetDrone() {
  PlayerController* player = PlayerController::Instance();
  // Tested here as well as in OnTriggerEnter, because this method is also registered to be called
  // by name.
  if (!player || !(player->TotalSuckMass > 0.0f)) return;
  b_IsSelling = true;
  brickIndex = 0;
  nowVolum = 0.0f;
  PlayerDataManager* data = PlayerDataManager::Instance();
  const int bag = data ? data->BagSize() : 0;
  GameManager* level = GameManager::Instance();
  QuillfenHelper::Track("sell", {3, bag > 0 ? player->TotalSuckMass / static_cast<float>(bag) : 0.0f,
                                 level && level->SellBuffOn() ? 1 : 0});
  // The sale runs on the player and may outlast this station, so the callback holds a Ref and does
  // nothing once the drone is gone.
  engine::Ref<DroneUnit> self(this);
  player->DoTrashSell(PointSell.get(), DroneSize(), false, [self](float num) {
    if (DroneUnit* drone = self.get()) drone->OnUpdateVolum(num);
  });
}

void DroneUnit::OnUpdateVolum(float num) {
  // The amount counts as loaded whatever its sign.
  nowVolum += engine::Mathf::Abs(num);
  const int size = DroneSize();
  PlayerController* player = PlayerController::Instance();
  // The two endings exclude each other, so one update starts at most one flight. Only the full box
  // has to stop the sale, as the bag may still hold trash.
  if (nowVolum >= static_cast<float>(size)) {
    b_IsSelling = false;
    if (player) player->StopTrahSell();
    StartMotion();
  } else if (!player || !(player->TotalSuckMass > 0.0f)) {
    b_IsSelling = false;
    StartMotion();
  }
  const int count = static_cast<int>(BrickList.size());
  if (count == 0 || size <= 0) return;
  // Bricks follow the filled share: 26 of 50 with 10 bricks gives 5.2, so the first 5 are shown.
  // The clamp covers a last amount that overshoots the capacity. brickIndex remembers how far
  // earlier updates got, so only new bricks are switched on.
  const int target = std::clamp(static_cast<int>(nowVolum / static_cast<float>(size) * static_cast<float>(count)), 0, count);
  for (; brickIndex < target; ++brickIndex)
    if (engine::SceneObject* brick = BrickList[static_cast<std::size_t>(brickIndex)].get()) brick->SetActive(true);
}

void DroneUnit::StartMotion() {
  CarController* car = CarController::Instance();
  Vector3 target;
  if (car && car->PointSell) {
    // The load was sold at the station's own PointSell; the flight goes to the truck's, at its
    // position as the flight is ordered.
    target = car->PointSell->position();
  } else {
    // Without the truck the drone still goes through its sequence, on the spot.
    engine::Log::Warning("DroneUnit: no truck to fly to");
    target = DroneTrans ? DroneTrans->position() : transform().position();
  }
  StartRoutine(DoMotion(target));
}

// The target is taken by value, so the routine keeps its own copy across the waits.
engine::Routine DroneUnit::DoMotion(Vector3 targetPos) {
  b_IsMove = true;
  co_await engine::Seconds(0.5f);
  if (BoxAnimator) BoxAnimator->SetBool("on", true);
  co_await engine::Seconds(1.2f);
  if (RootAni) RootAni->Play("Drone_Start");
  Common::PlaySoundEffect("Common:drone");
  // Waits out the take-off clip plus a 0.1 second margin, so the flight does not begin under it. A
  // missing clip counts as length 0 and leaves just the margin.
  co_await engine::Seconds(ClipLength("Drone_Start") + 0.1f);

  if (engine::Transform* drone = DroneTrans.get()) {
    Vector3 d = (targetPos - drone->position()).normalized();
    d.y = 0.0f;
    // A target straight above or below has no way across; the flight would never end.
    if (d.sqrMagnitude() > 1e-8f) {
      for (;;) {
        // Fetched again after each frame's wait, since the drone's transform may be gone by then.
        drone = DroneTrans.get();
        if (!drone) break;
        const Vector3 to = targetPos - drone->position();
        // The distance includes height, so a target higher or lower may never come within 0.1; the
        // dot product then ends the flight once the drone has passed it. Flying along +x to x =
        // 10, a step to 10.05 turns it negative.
        if (to.magnitude() < 0.1f || Vector3::Dot(to, d) < 0.0f) break;
        drone->SetPosition(drone->position() + d * (DroneSpeed() * engine::Time::smoothDeltaTime()));
        co_await engine::NextFrame();
      }
    }
  }

  Common::StopSoundEffect("Common:drone");
  co_await engine::Seconds(0.5f);
  // Bricks are hidden while b_IsMove still blocks a new load; OnGetDrone resets brickIndex to
  // match before the next one.
  for (auto& brick : BrickList)
    if (brick) brick->SetActive(false);
  if (RootAni) RootAni->Play("Drone_Reset");
  if (BoxAnimator) BoxAnimator->SetBool("on", false);
  co_await engine::Seconds(ClipLength("Drone_Reset") + 0.1f);
  // Cleared last, after the reset clip has had its time, and from here the station accepts a load
  // again.
  b_IsMove = false;
}

// DoMotion does not move the box between parents itself; this and SetBoxRootChild are registered
// to be called by name.
void DroneUnit::SetBoxDroneChild() {
  if (BoxAnimator && DroneTrans) BoxAnimator->transform().SetParent(DroneTrans.get(), true);
}

void DroneUnit::SetBoxRootChild() {
  if (BoxAnimator) BoxAnimator->transform().SetParent(&transform(), true);
}

float DroneUnit::ClipLength(const char* clip) const {
  engine::AnimationClip* c = RootAni ? RootAni->GetClip(clip) : nullptr;
  return c ? c->length : 0.0f;
}
