/*
 * Catches trash through a trigger, flies each piece in on a straight line and swallows it on
 * arrival. OnTriggerEnter takes a piece away from physics and stores it with its velocity in
 * Dic_Trash, and Update moves the stored pieces. Swallowed pieces stay in that list but are
 * inactive, which is how later passes know to skip them. HideCollider, timed by Start, closes the
 * catch, takes in the rest and turns suckNum into coins.
 */
#include "field/BlackHoleUnit.h"

#include "engine/anim/MeshBendEffect.h"
#include "engine/anim/MeshBender.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "field/DustCamera.h"
#include "field/FieldWindows.h"
#include "field/GameManager.h"
#include "field/PlayerController.h"
#include "field/TrashStackUnit.h"
#include "state/GameData.h"
#include "state/LevelConfig.h"

using engine::Vector3;

NZ_DEFINE_COMPONENT(BlackHoleUnit) {
  t.Field("bendEffect", &BlackHoleUnit::bendEffect)
      .Field("sphereCollider", &BlackHoleUnit::sphereCollider)
      .Field("force", &BlackHoleUnit::force)
      .Field("followSpeed", &BlackHoleUnit::followSpeed)
      .Field("isFollow", &BlackHoleUnit::isFollow)
      .Method("HideCollider", &BlackHoleUnit::HideCollider);
}

void BlackHoleUnit::Awake() { trashLayer = engine::LayerMask::NameToLayer("Trash"); }

void BlackHoleUnit::Start() {
  Invoke("HideCollider", kCatchSeconds);
  engine::Destroy(&gameObject(), kLifeSeconds);
  if (DustCamera* dust = DustCamera::Instance()) dust->AddWipTarget(&transform(), 0.0f, 4.0f);
}

bool BlackHoleUnit::IsCaught(const engine::Transform* piece) const {
  for (const auto& c : Dic_Trash)
    if (c.piece.get() == piece) return true;
  return false;
}

void BlackHoleUnit::OnTriggerEnter(engine::Collider& other) {
  engine::Rigidbody* rb = other.attachedRigidbody();
  if (!rb || other.gameObject().layer() != trashLayer) return;
  engine::Transform& piece = rb->transform();
  // A piece with several colliders can enter more than once; a second entry would add it twice and
  // move it at double speed.
  if (IsCaught(&piece)) return;
  if (auto* bender = rb->GetComponent<engine::MeshBender>()) {
    bender->SetEnabled(true);
    bender->AddEffect(bendEffect.get(), true);
    if (bender->updateMode() == engine::BendUpdateMode::Stop) bender->SetUpdateMode(engine::BendUpdateMode::Automatic);
  }
  // Off the trash layer neither the vacuum nor this trigger sees it again.
  rb->gameObject().SetLayer(gameObject().layer());
  // Update sets the position directly, so gravity and forces must not act on the piece as well.
  rb->SetUseGravity(false);
  rb->SetIsKinematic(true);
  // The direction is fixed at the catch, with a random speed from force; the piece does not steer
  // if the hole moves on.
  const Vector3 dir = (transform().position() - piece.position()).normalized();
  Dic_Trash.push_back(CaughtTrash{engine::Ref<engine::Transform>(&piece), dir * force.GetRandom()});
}

void BlackHoleUnit::Swallow(engine::SceneObject& piece) {
  piece.SetActive(false);
  ++suckNum;
  // Every swallowed piece adds to the payout, but the tag decides who else is told: the level for
  // loose trash, the stack for stacked trash.
  if (piece.CompareTag("Untagged")) {
    if (GameManager* level = GameManager::Instance()) level->AddTrashSuckNum();
  } else if (piece.CompareTag("TrashStack")) {
    if (TrashStackUnit* stack = piece.GetComponentInParent<TrashStackUnit>(true)) stack->RemoveTrash();
  }
}

void BlackHoleUnit::Update() {
  const float dt = engine::Time::deltaTime();
  // Covers a share of the remaining distance each frame, so the hole trails the player: at
  // followSpeed 3 and a 0.02 s frame it closes 6 per cent of the gap.
  if (isFollow)
    if (PlayerController* player = PlayerController::Instance())
      transform().SetPosition(Vector3::Lerp(transform().position(), player->transform().position(), dt * followSpeed));
  const Vector3 hole = transform().position();
  // Swallowing may count a star and run other code; walk a copy.
  std::vector<CaughtTrash> caught = Dic_Trash;
  for (const CaughtTrash& c : caught) {
    engine::Transform* piece = c.piece.get();
    if (!piece || !piece->gameObject().activeSelf()) continue;
    piece->SetPosition(piece->position() + c.velocity * dt);
    // The product falls to zero as the piece draws level with the hole and is negative past it, so
    // a fast piece cannot overshoot unnoticed. At speed 5 straight toward the hole, 1 unit away
    // gives 5 and flies on; 0.01 away gives 0.05 and is swallowed.
    if (Vector3::Dot(c.velocity, hole - piece->position()) <= 0.1f) Swallow(piece->gameObject());
  }
}

void BlackHoleUnit::HideCollider() {
  if (sphereCollider) sphereCollider->SetEnabled(false);
  isFollow = false;
  for (const CaughtTrash& c : std::vector<CaughtTrash>(Dic_Trash)) {
    engine::Transform* piece = c.piece.get();
    if (!piece || !piece->gameObject().activeSelf()) continue;
    piece->gameObject().SetActive(false);
    // Still in flight: it counts for the level whatever its tag.
    if (GameManager* level = GameManager::Instance()) level->AddTrashSuckNum();
    ++suckNum;
  }
  LevelConfig* level = GameManager::CurrentLevel();
  // Runs after the loop so that the late pieces are paid too: 12 pieces at a price of 5 make 60
  // coins. Without a level the price is 0.
  const int coins = suckNum * (level ? level->TrashSellPrice : 0);
  GameData::SetCoin(coins);
  FieldWindows::Current().CreatMoneyAdd(coins);
}

void BlackHoleUnit::OnDestroy() {
  if (DustCamera* dust = DustCamera::Instance()) dust->RemoveWipTarget(&transform());
}
