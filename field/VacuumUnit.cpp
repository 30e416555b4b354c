/*
 * Trigger callbacks sort trash into two lists: ListTrashSuck holds pieces being pulled,
 * ListTrashWait those still to be caught. SuckStateOn and SuckStateOff switch a piece's body and
 * bending, and keep nowSuckMass in step with the first list. OnTriggerStay moves the held pieces
 * and passes those at the nozzle to Consume, which then draws the next waiting one. Update clears
 * out entries that no longer qualify and runs the pickup timers, sound and animation. The
 * Update... methods and SetBooster set the limits and the look, starting from Start.
 */
#include "field/VacuumUnit.h"

#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/MeshBendEffect.h"
#include "engine/anim/MeshBender.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "field/DustCamera.h"
#include "field/FieldWindows.h"
#include "field/GameManager.h"
#include "field/PlayerController.h"
#include "field/RoleUnit.h"
#include "field/TrashStackUnit.h"
#include "field/VideoDoorUnit.h"
#include "native/KTSound2D.h"
#include "state/GameData.h"
#include "state/GameSetting.h"
#include "state/GuideSteps.h"
#include "state/PlayerDataManager.h"
#include "state/VacuumConfig.h"
#include "state/VacuumSetting.h"
#include "state/VehicleConfig.h"
#include "state/VehicleManager.h"
#include "state/VehicleSetting.h"

using engine::Collider;
using engine::Vector3;

NZ_DEFINE_COMPONENT(VacuumUnit) {
  t.Field("torque", &VacuumUnit::torque)
      .Field("rootDetect", &VacuumUnit::rootDetect)
      .Field("centerPoint", &VacuumUnit::centerPoint)
      .Field("bendEffect", &VacuumUnit::bendEffect)
      .Field("boxCollider", &VacuumUnit::boxCollider)
      .Field("animator", &VacuumUnit::animator)
      .Field("rootAnim", &VacuumUnit::rootAnim)
      .Field("partsLv", &VacuumUnit::partsLv)
      .Field("audioStart", &VacuumUnit::audioStart)
      .Field("audioDoing", &VacuumUnit::audioDoing)
      .Field("rotateSpeed", &VacuumUnit::rotateSpeed)
      .Field("breakPropsBlackHoleIntervcal", &VacuumUnit::breakPropsBlackHoleIntervcal)
      .Field("popPropsBlackHoleInterval", &VacuumUnit::popPropsBlackHoleInterval)
      .Method("PlayRootScaleAnimation", &VacuumUnit::PlayRootScaleAnimation)
      .Method("UpdateTotalPower", &VacuumUnit::UpdateTotalPower)
      .Method("UpdateAnimator", &VacuumUnit::UpdateAnimator);
}

namespace {
PlayerDataManager* Player() { return PlayerDataManager::Instance(); }

bool IsAdvancedSkin() {
  PlayerController* p = PlayerController::Instance();
  return p && p->IsAdvancedSkin;
}

template <class List>
bool Contains(const List& list, const Collider& c) {
  // Compares by address, so an entry whose object is gone yields null and matches no collider.
  return std::any_of(list.begin(), list.end(), [&](const engine::Ref<Collider>& r) { return r.get() == &c; });
}
}  // namespace

float VacuumUnit::SuckMassRatio() const {
  // A limit of zero reads as an empty ratio instead of dividing by zero.
  return maxSuckMass != 0 ? nowSuckMass / static_cast<float>(maxSuckMass) : 0.0f;
}

// The layer is looked up by name, replacing the default number before the trigger callbacks
// compare against it.
void VacuumUnit::Awake() { trashLayer = engine::LayerMask::NameToLayer("Trash"); }

void VacuumUnit::OnEnable() {
  // Restarts the fade-in: Update raises the volume again from silence each time the component is
  // enabled.
  audioFadeTime = 0.0f;
  if (audioDoing) audioDoing->volume = 0.0f;
}

void VacuumUnit::Start() {
  UpdateAnimator();
  UpdateBagSize(false);
  UpdateWindPower(false);
  UpdateWindRotate(false);
  UpdateTotalPower();
  UpdateParts(false);
  // Both boosters are applied at start, so the doubled nozzle scale and the extra wind effect do
  // not depend on a pickup.
  SetBooster("Props_Bag", true);
  SetBooster("Props_Power", true);
}

void VacuumUnit::PlayRootScaleAnimation() {
  if (rootAnim) rootAnim->Play();
}

void VacuumUnit::UpdateWindPower(bool playAnime) {
  UpdateTotalPower();
  // An advanced skin skips the whole swap, so a wind object already present stays as it is.
  if (!IsAdvancedSkin()) {
    if (windObj) engine::Destroy(windObj);
    windObj = nullptr;
    PlayerDataManager* player = Player();
    VacuumConfig* config = player ? player->Vacuum() : nullptr;
    if (config && rootDetect) {
      // The template is chosen by vacuum key and level: key "A" at level 3 loads
      // "Vacuum/Wind/A_3".
      const std::string path = "Vacuum/Wind/" + config->Key() + "_" + std::to_string(player->WindPowerLv());
      if (engine::SceneObject* wind = engine::InstantiateTemplate(path, rootDetect.get())) {
        wind->transform().SetLocalPosition(Vector3::zero);
        wind->transform().SetLocalRotation(engine::Quaternion::identity);
        windObj = wind;
      }
    }
  }
  if (playAnime && rootAnim) {
    rootAnim->Stop();
    rootAnim->Play();
  }
}

void VacuumUnit::UpdateWindRotate(bool playAnime) {
  UpdateTotalPower();
  PlayerDataManager* player = Player();
  VacuumConfig* config = player ? player->Vacuum() : nullptr;
  const int rows = config ? static_cast<int>(config->WindRotateLv.size()) : 0;
  // A single-row table has no range to spread the spin over: it spins at the lowest speed.
  const float fraction = rows > 1 ? static_cast<float>(player->WindRotateLv()) / static_cast<float>(rows - 1) : 0.0f;
  // Degrees per second, spread evenly over the table: with 5 rows, level 2 gives the fraction 0.5
  // and a speed of 195. More than one row also implies a player, so the level read above cannot
  // hit null.
  rotateSpeed = engine::Mathf::Lerp(30.0f, 360.0f, fraction);
  if (playAnime && rootAnim) {
    rootAnim->Stop();
    rootAnim->Play();
  }
}

void VacuumUnit::UpdateSuckPower(bool playAnime) {
  UpdateTotalPower();
  if (playAnime && rootAnim) {
    rootAnim->Stop();
    rootAnim->Play();
  }
}

void VacuumUnit::UpdateParts(bool playAnime) {
  maxSuckMass = kUnlimited;
  PlayerDataManager* player = Player();
  const int parts = player ? player->VacuumPartsNum() : 0;
  for (std::size_t i = 0; i < partsLv.size(); ++i)
    if (partsLv[i]) partsLv[i]->SetActive(static_cast<int>(i) <= parts);
  if (playAnime && rootAnim) {
    rootAnim->Stop();
    rootAnim->Play();
  }
}

void VacuumUnit::UpdateBagSize(bool playAnime) {
  maxBagSize = kUnlimited;
  // The bag is animated through the role, not through rootAnim as in the other updates.
  if (playAnime)
    if (PlayerController* p = PlayerController::Instance())
      if (p->m_Role) p->m_Role->PlayBagScale();
}

// The force has no real ceiling here; OnTriggerStay bounds the resulting acceleration.
void VacuumUnit::UpdateTotalPower() { totalForce = kUnlimited; }

void VacuumUnit::UpdateAnimator() {
  if (!animator) return;
  VehicleManager* vehicles = VehicleManager::Instance();
  VehicleConfig* config = vehicles ? vehicles->Config.get() : nullptr;
  animator->SetRuntimeAnimatorController(config ? config->VacuumAnimatorPath()
                                                : VehicleSetting::DefaultVacuumAnimatorPath());
}

void VacuumUnit::SetBooster(const std::string& key, bool on) {
  // Switching off is ignored: nothing in this method takes a booster back.
  if (!on) return;
  if (key == "Props_Bag") {
    maxBagSize = kUnlimited;
  } else if (key == "Props_Power") {
    totalForce = kUnlimited;
    maxSuckMass = kUnlimited;
    if (rootDetect) {
      rootDetect->SetLocalScale(Vector3(2, 2, 2));
      // A repeated call keeps the existing effect instead of stacking a second one on the nozzle.
      if (!effectPower)
        if (engine::SceneObject* effect = engine::InstantiateTemplate("Vacuum/Wind/Infinity_wind", rootDetect.get())) {
          effect->transform().SetLocalPosition(Vector3::zero);
          effect->transform().SetLocalRotation(engine::Quaternion::identity);
          effectPower = effect;
        }
    }
    if (DustCamera* dust = DustCamera::Instance())
      if (PlayerController* p = PlayerController::Instance()) dust->SetTargetOffsetAndScale(&p->transform(), 1.3f, 2.0f);
  }
}

bool VacuumUnit::InSuck(const Collider& c) const { return Contains(ListTrashSuck, c); }
bool VacuumUnit::InWait(const Collider& c) const { return Contains(ListTrashWait, c); }

void VacuumUnit::RemoveWait(const Collider& c) {
  ListTrashWait.erase(std::remove_if(ListTrashWait.begin(), ListTrashWait.end(),
                                     [&](const engine::Ref<Collider>& r) { return r.get() == &c; }),
                      ListTrashWait.end());
}

// Moves a piece into the held state. The early returns leave it out of ListTrashSuck and
// nowSuckMass, so OnTriggerStay will not pull it. The mass added here must be the same body mass
// that SuckStateOff subtracts.
void VacuumUnit::SuckStateOn(Collider& piece) {
  engine::Rigidbody* rb = piece.GetComponent<engine::Rigidbody>();
  engine::MeshBender* bender = piece.GetComponent<engine::MeshBender>();
  // Without the bending component the piece has no weight to give; it is left alone.
  if (!bender) return;
  if (!bender->enabled()) bender->SetEnabled(true);
  // Another effect is already bending it.
  if (bender->updateMode() != engine::BendUpdateMode::Stop) return;
  bender->SetEnabled(true);
  bender->AddEffect(bendEffect.get(), true);
  bender->SetUpdateMode(engine::BendUpdateMode::Automatic);
  // As a trigger the piece no longer collides solidly on its way in; it also must be
  // non-kinematic, or the forces in OnTriggerStay would not move it.
  piece.SetIsTrigger(true);
  if (rb) {
    rb->SetUseGravity(false);
    rb->SetIsKinematic(false);
  }
  ListTrashSuck.emplace_back(&piece);
  nowSuckMass += rb ? rb->mass() : 0.0f;
}

// Undoes the held state, and also accepts a piece that was only waiting. It erases from
// ListTrashSuck, so callers must not be iterating over that list.
void VacuumUnit::SuckStateOff(Collider& piece) {
  piece.SetIsTrigger(false);
  engine::Rigidbody* rb = piece.GetComponent<engine::Rigidbody>();
  if (rb) rb->SetUseGravity(true);
  if (engine::MeshBender* bender = piece.GetComponent<engine::MeshBender>()) {
    if (bender->enabled()) bender->SetUpdateMode(engine::BendUpdateMode::Stop);
    bender->RemoveEffect(bendEffect.get());
  }
  auto it = std::find_if(ListTrashSuck.begin(), ListTrashSuck.end(),
                         [&](const engine::Ref<Collider>& r) { return r.get() == &piece; });
  // Mass is subtracted only when the piece was really listed, so a second call for the same piece
  // cannot drive the total down twice.
  if (it != ListTrashSuck.end()) {
    ListTrashSuck.erase(it);
    nowSuckMass -= rb ? rb->mass() : 0.0f;
  }
}

void VacuumUnit::ReleaseAllTrash() {
  // Works on a copy, because SuckStateOff erases from the list while the loop runs.
  std::vector<engine::Ref<Collider>> all = ListTrashSuck;
  all.insert(all.end(), ListTrashWait.begin(), ListTrashWait.end());
  for (auto& ref : all)
    if (Collider* c = ref.get()) SuckStateOff(*c);
  ListTrashSuck.clear();
  ListTrashWait.clear();
  // Entries whose object is gone could not return their mass, so the total is reset outright.
  nowSuckMass = 0.0f;
}

void VacuumUnit::DropStaleEntries() {
  // An entry is stale when its object is gone, is inactive in the hierarchy or has left the trash
  // layer.
  auto stale = [&](const engine::Ref<Collider>& r) {
    Collider* c = r.get();
    return !c || !c->gameObject().activeInHierarchy() || c->gameObject().layer() != trashLayer;
  };
  // Gathered first and released afterwards, since both branches below erase from ListTrashSuck.
  std::vector<engine::Ref<Collider>> dropped;
  for (auto& r : ListTrashSuck)
    if (stale(r)) dropped.push_back(r);
  for (auto& r : dropped) {
    if (Collider* c = r.get()) {
      SuckStateOff(*c);
    } else {
      ListTrashSuck.erase(std::find(ListTrashSuck.begin(), ListTrashSuck.end(), r));
    }
  }
  // A vanished piece can no longer tell its mass, so its share stays in the total until the list
  // is empty and is cleared here.
  if (ListTrashSuck.empty()) nowSuckMass = 0.0f;
  // Waiting pieces were not altered when listed, so they are erased without SuckStateOff.
  ListTrashWait.erase(std::remove_if(ListTrashWait.begin(), ListTrashWait.end(), stale), ListTrashWait.end());
}

void VacuumUnit::OnTriggerEnter(Collider& other) {
  engine::Rigidbody* rb = other.attachedRigidbody();
  if (!rb || other.gameObject().layer() != trashLayer) return;
  // Gold is ignored, not even queued, unless the video door exists and is open.
  if (rb->gameObject().CompareTag("Gold")) {
    VideoDoorUnit* door = VideoDoorUnit::Instance();
    if (!door || !door->IsOpen()) return;
  }
  // Only the mass already held is tested, so the last piece may pass the limit: with a limit of 10
  // and 9 held, a piece of mass 5 is still caught and makes 14.
  if (!InSuck(other) && nowSuckMass < static_cast<float>(maxSuckMass)) {
    SuckStateOn(other);
  } else if (!InWait(other)) {
    ListTrashWait.emplace_back(&other);
  }
}

bool VacuumUnit::InNearZone(const Vector3& position) const {
  engine::BoxCollider* box = boxCollider.get();
  if (!box) return false;
  const engine::Transform& t = box->transform();
  const engine::Bounds bounds = box->ShapeBounds(box->ShapePosition(), t.rotation(), Collider::ShapeScale(t));
  // Either test is enough: inside the box's bounds, or no farther from its transform than the
  // box's z size. Without a box no piece counts as near, so it only wobbles.
  return bounds.Contains(position) || Vector3::Distance(position, t.position()) <= box->size().z;
}

void VacuumUnit::OnTriggerStay(Collider& other) {
  engine::Rigidbody* rb = other.attachedRigidbody();
  if (!rb || other.gameObject().layer() != trashLayer || !InSuck(other) || !centerPoint) return;
  engine::Transform& piece = other.transform();
  const Vector3 position = piece.position();
  const Vector3 dir = centerPoint->position() - position;
  if (InNearZone(position)) {
    // With totalForce at kUnlimited the quotient is huge for ordinary masses, so the clamp decides
    // and light and heavy pieces alike get 100.
    const float pull = engine::Mathf::Clamp(static_cast<float>(totalForce) / rb->mass(), 0.0f, 100.0f);
    rb->AddForce(dir.normalized() * pull, engine::ForceMode::Acceleration);
    rb->AddTorque(centerPoint->right() * torque, engine::ForceMode::Force);
  } else {
    // The wobble is flattened onto the plane across the nozzle's forward axis, so shaking alone
    // brings a far piece no closer along that axis.
    const Vector3 wobble = Vector3::ProjectOnPlane(engine::Random::insideUnitSphere(), centerPoint->forward());
    const Vector3 target = position + wobble * GameSetting::TrashShakeIntersity();
    piece.SetPosition(Vector3::MoveTowards(position, target, GameSetting::TrashShakeSpeed() * engine::Time::deltaTime()));
  }
  // The dot product is minus the piece's distance in front of the nozzle. At 0.3 ahead it is -0.3
  // and the piece stays; at 0.08 ahead it is -0.08 and the piece is consumed, as is one behind the
  // nozzle. Sideways distance plays no part. Consume comes last because it deactivates the object.
  if (Vector3::Dot(dir, centerPoint->forward()) >= -0.1f) Consume(other);
}

void VacuumUnit::Consume(Collider& piece) {
  // Released first, so its mass is off the total and its bend effect removed before the next piece
  // is taken.
  SuckStateOff(piece);
  engine::SceneObject& obj = piece.gameObject();
  engine::MeshBender* bender = piece.GetComponent<engine::MeshBender>();
  // The reward uses the bender's objWeight, not the rigid body's mass that counts against the
  // suction limit.
  const int weight = bender ? bender->objWeight : 0;
  GameManager* level = GameManager::Instance();
  if (obj.CompareTag("Gold")) {
    GameData::SetCoin(weight);
    const float now = engine::Time::time();
    // Coins are paid for every piece, but the popup appears at most once per 0.2 s; pieces in
    // between still go to AddGoldValue.
    if (now - lastCreatAddMoney > 0.2f) {
      lastCreatAddMoney = now;
      const int total = level ? level->AddGoldValue(weight) : weight;
      FieldWindows::Current().CreatMoneyAdd(total);
    } else if (level) {
      level->AddGoldValue(weight);
    }
  } else {
    PlayerController* player = PlayerController::Instance();
    if (player) player->AddSuckMass(static_cast<float>(weight));
    if (obj.CompareTag("Untagged") && level) level->AddTrashSuckNum();
    // One piece is consumed and one waiting piece, the oldest, takes its place. It leaves the
    // waiting list before SuckStateOn, so it is not held in both lists.
    if (!ListTrashWait.empty()) {
      engine::Ref<Collider> next = ListTrashWait.front();
      ListTrashWait.erase(ListTrashWait.begin());
      if (Collider* c = next.get()) SuckStateOn(*c);
    }
    VacuumSetting* table = VacuumSetting::Instance();
    // The empty check must come before front(), which is undefined on an empty vector.
    if (player && table && !table->BagSizeLv.empty() &&
        player->TotalSuckMass >= static_cast<float>(table->BagSizeLv.front().value))
      GuideSteps::CheckStep(GuideSteps::MoveToSell);
    // The stack must be found while the piece is still its child, since RemoveTrash may detach the
    // pieces.
    if (obj.CompareTag("TrashStack"))
      if (auto* stack = obj.GetComponentInParent<TrashStackUnit>(true)) stack->RemoveTrash();
  }
  // Hidden last, so it also covers a piece that RemoveTrash has just detached from its stack.
  obj.SetActive(false);
}

void VacuumUnit::OnTriggerExit(Collider& other) {
  if (!other.attachedRigidbody()) return;
  // A piece in neither list was never touched by this vacuum, so its body settings are left alone.
  if (!InSuck(other) && !InWait(other)) return;
  SuckStateOff(other);
  RemoveWait(other);
}

void VacuumUnit::Update() {
  const float dt = engine::Time::deltaTime();
  // The trigger went away (clean mode ended, an upgrade pose): what it held is let go.
  if (!rootDetect || !rootDetect->gameObject().activeInHierarchy()) {
    if (!ListTrashSuck.empty() || !ListTrashWait.empty()) ReleaseAllTrash();
  } else {
    DropStaleEntries();
  }

  PlayerController* player = PlayerController::Instance();
  const bool sucking = !ListTrashWait.empty() || !ListTrashSuck.empty();
  // Suction in a room counts popPropsBlackHoleInterval down from 15 s, and breaks of under 3 s
  // keep the progress: 10 s of suction, a 2 s pause and 5 s more bring the pickup, while a 4 s
  // pause starts the count over. An existing pickup takes the other branch. If the spawn yields
  // nothing, the next qualifying frame tries again.
  if (sucking && !lastPropsBlackHole && player && player->InRoom()) {
    breakPropsBlackHoleIntervcal = 3.0f;
    popPropsBlackHoleInterval -= dt;
    if (popPropsBlackHoleInterval <= 0.0f) lastPropsBlackHole = GameManager::CreatProps("Props_BlackHole");
  } else {
    if (breakPropsBlackHoleIntervcal > 0.0f) breakPropsBlackHoleIntervcal -= dt;
    if (breakPropsBlackHoleIntervcal <= 0.0f) popPropsBlackHoleInterval = 15.0f;
  }

  if (windObj) windObj->transform().Rotate(Vector3(0.0f, 0.0f, -rotateSpeed * dt), engine::Space::Self);
  if (audioStart) audioStart->gameObject().SetActive(!KTSound2D::MuteSoundEffect());
  if (audioFadeTime < 0.5f) {
    audioFadeTime += dt;
    // Reaches full volume in half a second: 0.25 s gives 0.1, and the fade ends at 0.2.
    if (audioDoing) audioDoing->volume = engine::Mathf::Lerp(0.0f, 0.2f, audioFadeTime * 2.0f);
  }
  if (animator && player && player->m_AniRole) {
    // Mirrors the role's animation state every frame so that the vacuum moves in time with the
    // hand.
    animator->SetBool("Clean", player->m_AniRole->GetBool("Clean"));
    animator->SetFloat("Speed", player->m_AniRole->GetFloat("Speed"));
  }
}

// Update stops running while disabled, so held pieces are let go here or they would stay
// weightless triggers.
void VacuumUnit::OnDisable() { ReleaseAllTrash(); }

// After OnDisable both lists are empty and this repeat changes nothing.
void VacuumUnit::OnDestroy() { ReleaseAllTrash(); }
