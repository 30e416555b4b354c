/*
 * Drives the player's body from joystick events and keeps a detached visual root, with the role,
 * vacuum and vehicle under it, in step with that body. Drag events set targetSpeed and the body's
 * rotation, FixedUpdate turns these into velocity, and Update eases the root after the body and
 * feeds the animator. Changes of skin, pet or vehicle rebuild the matching model through the Init
 * methods. Collected mass gathers in TotalSuckMass and is sold either step by step in TrashSelling
 * or at once in TrahSellNum; both take it out through AddSuckMass and price it with SellCoins.
 */
#include "field/PlayerController.h"

#include <cmath>
#include <limits>

#include "base/PerRun.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "field/CarController.h"
#include "field/FieldWindows.h"
#include "field/InputManager.h"
#include "field/PetUnit.h"
#include "field/RoleUnit.h"
#include "field/TrashSellUnit.h"
#include "field/VacuumUnit.h"
#include "field/VehicleUnit.h"
#include "services/Common.h"
#include "services/QuillfenHelper.h"
#include "state/GameData.h"
#include "state/GameSetting.h"
#include "state/GuideSteps.h"
#include "state/LevelConfig.h"
#include "state/LevelDataManager.h"
#include "state/PetManager.h"
#include "state/PlayerDataManager.h"
#include "state/SkinManager.h"
#include "state/SkinSetting.h"
#include "state/VacuumConfig.h"
#include "state/VehicleConfig.h"
#include "state/VehicleManager.h"
#include "state/VehicleSetting.h"

using engine::Quaternion;
using engine::Vector3;

NZ_DEFINE_COMPONENT(PlayerController) {
  t.Field("m_Rigidbody", &PlayerController::m_Rigidbody)
      .Field("m_GravityMultiple", &PlayerController::m_GravityMultiple)
      .Field("m_Root", &PlayerController::m_Root)
      .Field("m_PetPoint", &PlayerController::m_PetPoint)
      .Method("UpdateSkin", &PlayerController::UpdateSkin)
      .Method("InitPet", &PlayerController::InitPet)
      .Method("InitVehicle", &PlayerController::InitVehicle)
      .Method("UpdateMaxSpeed", &PlayerController::UpdateMaxSpeed)
      .Method("StopTrahSell", &PlayerController::StopTrahSell)
      .Method("TrashSellOver", &PlayerController::TrashSellOver)
      .Method("TrahSellNum", &PlayerController::TrahSellNum);
}

namespace {
// A plain transform whose local position is exactly +0 (a plain transform's pose write has no
// effect beyond its marks).
bool AtZero(const engine::Transform& t) {
  // Minus zero compares equal to 0.0f, hence the sign bits: a role at (-0, 0, 0) still gets its
  // write.
  const Vector3 p = t.localPosition();
  return &t.GetType() == &engine::Transform::StaticType() && p.x == 0.0f && p.y == 0.0f && p.z == 0.0f &&
         !std::signbit(p.x) && !std::signbit(p.y) && !std::signbit(p.z);
}
engine::Ref<PlayerController>& Slot() {
  static PerRun<engine::Ref<PlayerController>> instance;
  return *instance;
}

// Coins from both ways of selling, held outside the component so that replacing the controller
// does not clear them.
long long& Sold() {
  static PerRun<long long> sold;
  return *sold;
}

// The player's own bag without the pet's share; the sale step and the tracked fill ratio are
// measured against this smaller number.
int BagSize() {
  PlayerDataManager* p = PlayerDataManager::Instance();
  return p ? p->BagSize() : 0;
}

int LevelIndex() {
  LevelConfig* level = GameManager::CurrentLevel();
  return level ? level->Index : 0;
}

// The worn skin, or the default skin when the saved key names no skin of the table or its model.
std::string WornSkinKey() {
  // The result is empty when there is no skin table, and InitRole then builds no role. The
  // fallback key is returned without a check for its model.
  SkinSetting* table = SkinSetting::Instance();
  SkinManager* skins = SkinManager::Instance();
  std::string key = skins ? skins->UseSkin() : std::string();
  if (table && table->GetSkinData(key) && engine::Resources::HasTemplate("Skin/" + key)) return key;
  const std::string fallback = table ? table->DefaultSkinKey() : std::string();
  if (!key.empty()) engine::Log::Warning("Skin '" + key + "' is unknown; wearing '" + fallback + "'");
  return fallback;
}

void PlaceAtZero(engine::Transform& t) {
  t.SetLocalPosition(Vector3::zero);
  t.SetLocalRotation(Quaternion::identity);
}
}  // namespace

PlayerController* PlayerController::Instance() { return Slot().get(); }

long long PlayerController::SoldCoins() { return Sold(); }

// A vacuum, once there is one, answers for the whole bag; the sum of player and pet bag stands in
// only without it.
int PlayerController::MaxBagSize() const {
  if (m_Vacuum) return m_Vacuum->MaxBagSize();
  PetManager* pets = PetManager::Instance();
  return BagSize() + (pets ? pets->PetBag() : 0);
}

// SetActive(false) makes the body kinematic, and Update then copies its pose to the root instead
// of easing.
bool PlayerController::IsUpdatePositionImediately() const { return m_Rigidbody && m_Rigidbody->isKinematic(); }

void PlayerController::Awake() {
  Slot() = this;
  if (!m_Rigidbody) m_Rigidbody = GetComponent<engine::Rigidbody>();
  // The visual root eases after the body, so it lives outside it.
  if (m_Root) m_Root->SetParent(nullptr, true);
}

// The order matters. The role comes first because InitVehicle seats it and picks its animator
// controller, InitPet sets maxSpeed, and the kept bag is restored last, when there is a role to
// show its fill.
void PlayerController::Start() {
  if (InputManager* input = InputManager::Instance()) {
    subscriptions_.push_back(input->OnJoyStickDrag.Subscribe([this](engine::Vector2 v) { OnMoveUpdate(v); }));
    subscriptions_.push_back(input->OnJoyStickEnd.Subscribe([this](engine::Vector2 v) { OnMoveEnd(v); }));
  }
  if (SkinManager* skins = SkinManager::Instance()) subscriptions_.push_back(skins->OnUseSkinChange.Subscribe([this] { UpdateSkin(); }));
  if (VehicleManager* vehicles = VehicleManager::Instance())
    subscriptions_.push_back(vehicles->OnUseVehicleChange.Subscribe([this] { InitVehicle(); }));
  if (PetManager* pets = PetManager::Instance()) subscriptions_.push_back(pets->OnUsePetChange.Subscribe([this] { InitPet(); }));
  InitRole();
  InitPet();
  InitVehicle();
  SetCleanMode(false);
  RestoreBag();
}

void PlayerController::OnApplicationFocus(bool focused) {
  // The level's snapshot counts the pieces in the bag as collected, so the bag is kept with it
  // while the game is away, and dropped when the game comes back in the same run: it is taken back
  // once, never paid twice.
  if (focused) {
    if (engine::Prefs::HasKey(kBagKey)) engine::Prefs::DeleteKey(kBagKey);
    return;
  }
  engine::Prefs::SetFloat(kBagKey, TotalSuckMass);
}

void PlayerController::RestoreBag() {
  if (!engine::Prefs::HasKey(kBagKey)) return;
  const float kept = engine::Prefs::GetFloat(kBagKey, 0.0f);
  // Deleted before the mass is added, so one kept bag can be restored only once; a NaN, infinite,
  // zero or negative value is dropped with it.
  engine::Prefs::DeleteKey(kBagKey);
  if (std::isfinite(kept) && kept > 0.0f) AddSuckMass(kept, nullptr);
}

void PlayerController::OnDestroy() {
  // The callbacks capture this and must be gone before the component is.
  subscriptions_.clear();
  // The visual root was detached, so it does not go with the body by itself.
  if (m_Root) engine::Destroy(&m_Root->gameObject());
}

// Returns the change that took effect, not the one asked for: a bag of 3 given -5 ends at 0 and
// returns -3. Sales pay by this result. The upper clamp is the largest float, so the bag size sets
// no limit here.
float PlayerController::AddSuckMass(float mass, const std::function<void(float)>& onApplied) {
  const float before = TotalSuckMass;
  TotalSuckMass = engine::Mathf::Clamp(TotalSuckMass + mass, 0.0f, std::numeric_limits<float>::max());
  if (m_Role) m_Role->UpdateBagRatio(IsAdvancedSkin);
  const float applied = TotalSuckMass - before;
  if (onApplied) onApplied(applied);
  return applied;
}

void PlayerController::SetDetectActive(bool active) {
  VacuumUnit* vacuum = m_Vacuum.get();
  if (!vacuum) return;
  if (vacuum->rootDetect) vacuum->rootDetect->gameObject().SetActive(active);
  // Pieces caught so far would otherwise stay weightless triggers with no vacuum to pull them.
  if (!active) vacuum->ReleaseAllTrash();
}

void PlayerController::SetRoleClean(bool clean) {
  if (m_AniRole) m_AniRole->SetBool("Clean", clean);
}

void PlayerController::SetCleanMode(bool open) {
  // Kept as a field because InitVacuum reads it to switch a newly built vacuum to the current
  // mode.
  b_IsClean = open;
  SetDetectActive(open);
  SetRoleClean(open);
}

void PlayerController::SetInRoom(bool isInRoom) {
  b_IsRoom = isInRoom;
  SetCleanMode(isInRoom);
  if (PetUnit* pet = m_Pet.get()) {
    if (isInRoom)
      pet->PetFunctionStart();
    else
      pet->StopAllRoutines();
  }
}

void PlayerController::SetUpgradeMode(bool set, engine::Transform* target) {
  if (set) {
    // From here FixedUpdate leaves the velocity alone, so that it does not drive the body while
    // ForceMove places it.
    b_IsUpgrade = true;
    Co_ForceMove = StartRoutine(ForceMove(engine::Ref<engine::Transform>(target)));
    return;
  }
  StopRoutine(Co_ForceMove);
  // A walk cut short leaves its walking speed behind; the next physics step would drive on with it.
  targetSpeed = 0.0f;
  SetDetectActive(false);
  SetRoleClean(false);
  b_IsUpgrade = false;
}

// Walks the body to the target at maxSpeed, then turns the cleaning on. The target is held as a
// Ref and tested again after each wait, since it may be destroyed in between.
engine::Routine PlayerController::ForceMove(engine::Ref<engine::Transform> target) {
  // Moves nothing during the walk; Update reads it to set the animator's Speed.
  targetSpeed = maxSpeed;
  engine::Rigidbody* rb = m_Rigidbody.get();
  if (!rb || !target) co_return;
  const Vector3 startPos = rb->position();
  const Quaternion startRot = rb->rotation();
  // A distance of 6 at speed 3 takes 2 s. Each step interpolates from the fixed start pose, so the
  // walk is even and its last step, clamped to 1, lands on the target.
  const float duration = targetSpeed > 0 ? Vector3::Distance(startPos, target->position()) / targetSpeed : 0.0f;
  float elapsed = 0.0f;
  while (elapsed < duration) {
    elapsed += engine::Time::deltaTime();
    if (!target || !m_Rigidbody) co_return;
    const float f = engine::Mathf::Clamp01(elapsed / duration);
    m_Rigidbody->SetPosition(Vector3::Lerp(startPos, target->position(), f));
    m_Rigidbody->SetRotation(Quaternion::Lerp(startRot, target->rotation(), f));
    co_await engine::NextFrame();
  }
  // The loop does not run when the body already stands there or the speed is zero, so the pose is
  // set directly.
  if (duration <= 0.0f && target && m_Rigidbody) {
    m_Rigidbody->SetPosition(target->position());
    m_Rigidbody->SetRotation(target->rotation());
  }
  targetSpeed = 0.0f;
  co_await engine::NextFrame();
  SetDetectActive(true);
  SetRoleClean(true);
}

void PlayerController::SetCharacterMode(bool set, engine::Transform* target) {
  // While this is false, Update leaves the root alone; otherwise it would pull the root back to
  // the body from the pose set below.
  b_IsUpdateRootTransform = !set;
  if (m_Pet) m_Pet->gameObject().SetActive(!set);
  engine::Transform* root = m_Root.get();
  if (!root) return;
  if (set) {
    if (!target) return;
    root->SetPositionAndRotation(target->position(), target->rotation());
    root->SetLocalScale(target->localScale());
  } else {
    root->SetPositionAndRotation(transform().position(), transform().rotation());
    root->SetLocalScale(Vector3::one);
  }
}

// Hides the player without deactivating the object: the body is lifted 1000 units and made
// kinematic, and on return it is put at the car's exit point. Root and pet jump along, as easing
// would show them crossing the whole distance.
void PlayerController::SetActive(bool active) {
  engine::Rigidbody* rb = m_Rigidbody.get();
  engine::Transform& body = transform();
  if (active) {
    CarController* car = CarController::Instance();
    if (car && car->PointPlayer) body.SetPosition(car->PointPlayer->position());
  } else {
    body.SetPosition(body.position() + Vector3::up * 1000.0f);
  }
  if (m_Root) m_Root->SetPosition(body.position());
  if (rb) {
    rb->SetIsKinematic(!active);
    rb->SetVelocity(Vector3::zero);
  }
  // Comes after the body and root have moved, because the pet copies the pose its follow point has
  // at this moment.
  if (m_Pet) m_Pet->ForceUpdatePosition();
  if (auto* smoke = GetComponentInChildren<engine::ParticleSystem>()) {
    smoke->Stop();
    smoke->Play();
  }
}

void PlayerController::UpdateMaxSpeed() {
  PlayerDataManager* player = PlayerDataManager::Instance();
  PetManager* pets = PetManager::Instance();
  // A targetSpeed already set is not rescaled; the new maximum reaches it with the next drag event
  // or forced walk.
  maxSpeed = (player ? player->PlayerSpeed() : 0.0f) + (pets ? pets->PetPlayerSpeed() : 0.0f);
}

// Rebuilds the role under the root, along with its vacuum and bag. Without a key or model the
// player is left with no role, so other methods test m_Role before using it.
void PlayerController::InitRole() {
  if (m_Role) engine::Destroy(&m_Role->gameObject());
  m_Role = nullptr;
  m_AniRole = nullptr;
  if (!m_Root) return;
  const std::string key = WornSkinKey();
  engine::SceneObject* role = key.empty() ? nullptr : engine::InstantiateTemplate("Skin/" + key, m_Root.get());
  if (!role) return;
  PlaceAtZero(role->transform());
  m_Role = role->GetComponent<RoleUnit>();
  m_AniRole = role->GetComponent<engine::Animator>();
  SkinSetting* table = SkinSetting::Instance();
  SkinConfig* skin = table ? table->GetSkinData(key) : nullptr;
  // Must be known before InitVacuum, which chooses by it where the vacuum comes from.
  IsAdvancedSkin = skin && skin->Advanced;
  InitVacuum(false);
  // Matters on a skin change, when a vehicle is already there; during Start it is InitVehicle that
  // seats the role.
  if (m_Vehicle && m_Vehicle->RolePoint) role->transform().SetPosition(m_Vehicle->RolePoint->position());
}

// An advanced skin brings its vacuum inside its own model, so that one is only looked up. For
// other skins the old vacuum is destroyed and a new one is built from the player's current
// configuration.
void PlayerController::InitVacuum(bool playScale) {
  RoleUnit* role = m_Role.get();
  if (!role) return;
  PlayerDataManager* player = PlayerDataManager::Instance();
  VacuumConfig* config = player ? player->Vacuum() : nullptr;
  if (IsAdvancedSkin) {
    m_Vacuum = role->VacuumPoint ? role->VacuumPoint->gameObject().GetComponentInChildren<VacuumUnit>(true) : nullptr;
  } else {
    if (m_Vacuum) engine::Destroy(&m_Vacuum->gameObject());
    m_Vacuum = nullptr;
    if (config && role->VacuumPoint) {
      if (engine::SceneObject* vacuum = engine::InstantiateTemplate(config->TemplatePath(), role->VacuumPoint.get())) {
        PlaceAtZero(vacuum->transform());
        vacuum->SetName(config->Key());
        m_Vacuum = vacuum->GetComponent<VacuumUnit>();
      }
    }
  }
  if (VacuumUnit* vacuum = m_Vacuum.get()) {
    // A vacuum swapped in while cleaning starts with detection on, and one built outside a room
    // with it off.
    if (vacuum->rootDetect) vacuum->rootDetect->gameObject().SetActive(b_IsClean);
  }
  role->InitBag(IsAdvancedSkin, config ? config->BagTemplateName : std::string());
  if (playScale && m_Vacuum) m_Vacuum->PlayRootScaleAnimation();
}

void PlayerController::InitPet() {
  // Runs ahead of the early returns, so taking the pet off also takes its speed bonus away.
  UpdateMaxSpeed();
  if (m_Pet) engine::Destroy(&m_Pet->gameObject());
  m_Pet = nullptr;
  PetManager* pets = PetManager::Instance();
  const std::string key = pets ? pets->UseKey() : std::string();
  if (key.empty()) return;
  engine::SceneObject* pet = engine::InstantiateTemplate("Pet/" + key);
  if (!pet) return;
  m_Pet = pet->GetComponent<PetUnit>();
  // No jump is needed here, because the pet's own Start places it at the follow point.
  if (m_Pet) m_Pet->InitFollowPoint(m_PetPoint.get(), false);
  if (m_Vacuum) m_Vacuum->UpdateTotalPower();
}

// Replaces the vehicle under the root. The role is a sibling of the vehicle, not its child, so it
// outlives the old one and is only moved to the new seat, or to the root's origin when there is
// none.
void PlayerController::InitVehicle() {
  if (m_Vehicle) engine::Destroy(&m_Vehicle->gameObject());
  m_Vehicle = nullptr;
  VehicleManager* vehicles = VehicleManager::Instance();
  VehicleConfig* config = vehicles ? vehicles->Config.get() : nullptr;
  engine::SceneObject* source = config ? config->LoadVehicleTemplate() : nullptr;
  if (source && m_Root) {
    engine::SceneObject* vehicle = engine::Instantiate(*source, m_Root.get());
    PlaceAtZero(vehicle->transform());
    m_Vehicle = vehicle->GetComponent<VehicleUnit>();
  }
  if (m_Role) {
    if (m_Vehicle && m_Vehicle->RolePoint)
      m_Role->transform().SetPosition(m_Vehicle->RolePoint->position());
    else
      m_Role->transform().SetLocalPosition(Vector3::zero);
  }
  // The controller depends on the vehicle in use, so it is chosen again even when no vehicle model
  // was built.
  UpdateAnimator();
  if (!IsAdvancedSkin && m_Vacuum) m_Vacuum->UpdateAnimator();
}

void PlayerController::UpdateAnimator() {
  engine::Animator* animator = m_AniRole.get();
  if (!animator) return;
  // Both values are read before the swap and written back after it, so the new controller carries
  // on in the same state.
  const bool clean = animator->GetBool("Clean");
  const float speed = animator->GetFloat("Speed");
  const std::string advancedKey = IsAdvancedSkin ? WornSkinKey() : std::string();
  VehicleManager* vehicles = VehicleManager::Instance();
  VehicleConfig* config = vehicles ? vehicles->Config.get() : nullptr;
  animator->SetRuntimeAnimatorController(config ? config->RoleAniamtorPath(advancedKey)
                                                : VehicleSetting::DefaultRoleAniamtorPath(advancedKey));
  animator->SetBool("Clean", clean);
  animator->SetFloat("Speed", speed);
}

void PlayerController::UpdateSkin() {
  InitRole();
  // The new role has a new animator, which still needs the controller that fits the current
  // vehicle.
  UpdateAnimator();
}

void PlayerController::OnBoosterSet(const std::string& key, const std::optional<GameManager::BoosterProps>& booster) {
  // Just the presence of a booster counts here; an empty optional switches it off.
  if (m_Vacuum) m_Vacuum->SetBooster(key, booster.has_value());
}

void PlayerController::OnMoveUpdate(engine::Vector2 offset) {
  if (!gameObject().activeInHierarchy()) return;
  engine::Rigidbody* rb = m_Rigidbody.get();
  const float length = offset.magnitude();
  // Written as a negation so that a NaN length also stops the player instead of reaching the
  // rotation.
  if (!(length > 0.0f)) {
    targetSpeed = 0.0f;
    if (rb) rb->SetVelocity(Vector3::zero);
    return;
  }
  if (rb) {
    // The screen's y becomes the world's z: a drag straight up, (0, 80), faces the body along +z.
    const Quaternion look = Quaternion::LookRotation(Vector3(offset.x, 0.0f, offset.y), Vector3::up);
    rb->SetRotation(Quaternion::Lerp(rb->rotation(), look, engine::Time::deltaTime() * GameSetting::PlayerLerpSpeed()));
  }
  const float radius = GameSetting::JoyStickRadius();
  // At a radius of 100, an offset of 50 gives half of maxSpeed; a radius of zero means full speed
  // and avoids the division.
  targetSpeed = engine::Mathf::Lerp(0.0f, maxSpeed, radius > 0.0f ? length / radius : 1.0f);
}

void PlayerController::OnMoveEnd(engine::Vector2) {
  if (!gameObject().activeInHierarchy()) return;
  targetSpeed = 0.0f;
  if (m_Rigidbody) m_Rigidbody->SetVelocity(Vector3::zero);
}

void PlayerController::FixedUpdate() {
  engine::Rigidbody* rb = m_Rigidbody.get();
  if (!rb) return;
  if (!b_IsUpgrade && targetSpeed >= 0.0f) {
    const Vector3 v = rb->velocity();
    // Only the horizontal part is replaced. Facing +z at speed 4 while falling at 2 gives (0, -2,
    // 4), so walking does not cancel a fall.
    rb->SetVelocity(rb->rotation() * Vector3::forward * targetSpeed + Vector3::up * v.y);
  }
  rb->AddForce(engine::Physics::gravity() * m_GravityMultiple, engine::ForceMode::Force);
}

void PlayerController::Update() {
  if (m_AniRole)
    m_AniRole->SetFloat("Speed", engine::Mathf::Lerp(0.0f, 1.0f, maxSpeed > 0.0f ? targetSpeed / maxSpeed : 0.0f));
  if (m_Role && m_Role->EffectSmoke) m_Role->EffectSmoke->SetActive(false);
  engine::Transform* root = m_Root.get();
  bool rootWritten = false;
  if (b_IsUpdateRootTransform && root) {
    const engine::Transform& body = transform();
    if (IsUpdatePositionImediately()) {
      root->SetPositionAndRotation(body.position(), body.rotation());
    } else {
      // At 60 frames a second this is about 0.33, so a third of the remaining gap closes each
      // frame.
      const float f = engine::Time::smoothDeltaTime() * 20.0f;
      root->SetPositionAndRotation(Vector3::Lerp(root->position(), body.position(), f),
                                   Quaternion::Lerp(root->rotation(), body.rotation(), f));
    }
    rootWritten = true;
  }
  if (m_Role) {
    engine::Transform& role = m_Role->transform();
    if (m_Vehicle && m_Vehicle->RolePoint) {
      // The seat hangs under the root, so it is read after the root's write; earlier it would give
      // the previous frame's place.
      role.SetPosition(m_Vehicle->RolePoint->position());
    } else if (!(rootWritten && AtZero(role) && role.IsChildOf(root))) {
      // Right after the root's write nothing has looked at the role's subtree: it is marked
      // changed already, and writing the zero it holds would only mark it again.
      role.SetLocalPosition(Vector3::zero);
    }
  }
}

// --- selling ---

int PlayerController::SellCoins(int removed, int price) {
  PetManager* pets = PetManager::Instance();
  GameManager* level = GameManager::Instance();
  // Single precision, as the prices were tuned: 1.2 x 15 pays 18, not 19.
  float factor = 1.0f + (pets ? pets->PetSellPrice() : 0.0f);
  // The bonuses add up rather than multiply: a pet's 0.1 and the buff's 0.2 make 1.3.
  if (level && level->SellBuffOn()) factor += 0.2f;
  const float value = static_cast<float>(removed * price);
  // Rounded up at each call, so the split into steps affects the pay: at price 1 and factor 1.2,
  // three single pieces pay 2 each, 6 in all, while one step of three pays 4.
  return engine::Mathf::CeilToInt(factor * value);
}

void PlayerController::DoTrashSell(engine::Transform* sellTrans, int sellMaxNum, bool autoSell,
                                   std::function<void(float)> onTrahMassUpdate) {
  b_IsAutoSellTrash = autoSell;
  if (!(TotalSuckMass > 0.0f)) return;
  lastTrashSellCoin = 0;
  if (LevelDataManager* levels = LevelDataManager::Instance()) levels->AddLevelSellTimes(LevelIndex());
  // Set before the routine starts, so that a stop asked for during its first step is not turned
  // away by StopTrahSell.
  saleStarted_ = true;
  Co_Selling = StartRoutine(TrashSelling(engine::Ref<engine::Transform>(sellTrans), sellMaxNum,
                                         std::move(onTrahMassUpdate)));
}

void PlayerController::StopTrahSell() {
  if (!saleStarted_) return;
  // Asked from inside a sale's own step (the drone filling up in the volume callback): the step
  // finishes, pays, and the routine closes the sale itself at its next wait.
  if (inSellStep_) {
    stopAfterStep_ = true;
    return;
  }
  // Outside a step the routine is only waiting, so it can be cut off here; its steps have paid
  // already and just the closing is left to do.
  StopRoutine(Co_Selling);
  TrashSellOver();
}

void PlayerController::TrashSellOver() {
  // The total is set to zero below, so a second call for the same sale does nothing.
  if (lastTrashSellCoin <= 0) return;
  if (!b_IsAutoSellTrash) {
    const int bag = BagSize();
    GameManager* level = GameManager::Instance();
    // The ratio describes what is left at the end of the sale: 30 remaining in a bag of 120 is
    // reported as 0.25.
    QuillfenHelper::Track("sell", {2, bag > 0 ? TotalSuckMass / static_cast<float>(bag) : 0.0f,
                                   level && level->SellBuffOn() ? 1 : 0, lastTrashSellCoin});
  }
  FieldWindows::Current().CreatMoneyAdd(lastTrashSellCoin);
  lastTrashSellCoin = 0;
  GuideSteps::CheckStep(GuideSteps::MoveToUpgrade);
}

// Sells at once, without steps or flying pieces, and leaves lastTrashSellCoin alone, so a timed
// sale in progress keeps its own total.
void PlayerController::TrahSellNum(int num) {
  if (!(TotalSuckMass > 0.0f)) return;
  const float applied = AddSuckMass(-static_cast<float>(num));
  // Pay follows what really left the bag, in whole pieces: asking for 10 from a bag of 3.7 removes
  // 3.7 and pays for 3.
  const int removed = engine::Mathf::Abs(static_cast<int>(applied));
  LevelConfig* level = GameManager::CurrentLevel();
  const int coins = SellCoins(removed, level ? level->TrashSellPrice : 0);
  GameData::SetCoin(coins);
  Sold() += coins;
  FieldWindows::Current().CreatMoneyAdd(coins);
}

engine::Routine PlayerController::TrashSelling(engine::Ref<engine::Transform> sellTrans, int sellMaxNum,
                                               std::function<void(float)> onTrahMassUpdate) {
  if (!sellTemplate) sellTemplate = engine::Resources::LoadTemplate("LevelPrefab/TrashSell");
  LevelConfig* level = GameManager::CurrentLevel();
  const int sellPrice = level ? level->TrashSellPrice : 0;
  // A small bag would round the step to 0 and the sale would never end.
  int reduce = engine::Mathf::Max(1, engine::Mathf::RoundToInt(static_cast<float>(BagSize()) * 0.05f));
  // Both timers start at their thresholds, so the first pass sells and throws a piece without
  // waiting.
  float interval = 0.05f;
  float sellInterval = 0.15f;
  if (m_Role) m_Role->StopBagTwinkle();
  while (TotalSuckMass > 0.0f && sellMaxNum > 0) {
    if (interval >= 0.05f) {
      inSellStep_ = true;
      // The last step shrinks to what is still allowed: a limit of 12 with steps of 5 sells 5, 5
      // and 2.
      if (sellMaxNum < reduce) reduce = sellMaxNum;
      const float applied = AddSuckMass(-static_cast<float>(reduce), onTrahMassUpdate);
      const int removed = engine::Mathf::Abs(static_cast<int>(applied));
      sellMaxNum -= removed;
      const int coins = SellCoins(removed, sellPrice);
      GameData::SetCoin(coins, CoinFlightStart());
      Sold() += coins;
      Common::PlaySoundEffect("Common:money");
      lastTrashSellCoin += coins;
      interval = 0.0f;
      inSellStep_ = false;
      // With a huge mass a small step can vanish in float rounding: 1e9 minus 5 is still 1e9.
      // Nothing would shrink then, and the loop would not end.
      if (applied == 0.0f) break;
    }
    // Only for show, and on a slower timer than the sale, so the number of flying pieces does not
    // match the number sold.
    if (sellInterval >= 0.15f) {
      if (sellTemplate && m_Role && m_Role->BagPoint) {
        engine::SceneObject* flying =
            engine::Instantiate(*sellTemplate, m_Role->BagPoint->position(), Quaternion::identity);
        if (auto* unit = flying->GetComponent<TrashSellUnit>()) unit->Init(sellTrans.get());
      }
      sellInterval = 0.0f;
    }
    if (stopAfterStep_) break;
    interval += engine::Time::deltaTime();
    sellInterval += engine::Time::deltaTime();
    co_await engine::NextFrame();
    if (stopAfterStep_) break;
  }
  // Cleared on leaving, or the next sale would stop after its first step.
  stopAfterStep_ = false;
  TrashSellOver();
}

// Takes the bag's place from the world to the screen and on into the interface camera's space.
// Without that camera the screen pixels are returned as they are; without a window root, main
// camera or bag point there is no start point.
std::optional<Vector3> PlayerController::CoinFlightStart() const {
  const FieldWindows& windows = FieldWindows::Current();
  engine::Camera* main = engine::Camera::main();
  if (!windows.HasWindowRoot() || !main || !m_Role || !m_Role->BagPoint) return std::nullopt;
  Vector3 screen = main->WorldToScreenPoint(m_Role->BagPoint->position());
  // Drops the depth measured from the main camera, which has no meaning for the interface camera.
  screen.z = 0.0f;
  if (engine::Camera* uiCamera = windows.InterfaceCamera()) return uiCamera->ScreenToWorldPoint(screen);
  return screen;
}
