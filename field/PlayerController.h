#pragma once
// The player: a physics body steered by the joystick, a visual root that follows it smoothly, and
// the models riding on that root (the role with its bag, the vacuum in the role's hand, the
// vehicle, the pet). It owns the bag content, the in-room and clean states, the upgrade walk, the
// wardrobe pose and the sale that empties the bag for coins.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "field/GameManager.h"

namespace engine {
class Animator;
class Rigidbody;
class SceneObject;
class Transform;
}  // namespace engine
class PetUnit;
class RoleUnit;
class TrashSellUnit;
class VacuumUnit;
class VehicleUnit;

class PlayerController : public engine::Behaviour {
  NZ_COMPONENT(PlayerController, engine::Behaviour)

 public:
  static PlayerController* Instance();

  engine::Ref<engine::Rigidbody> m_Rigidbody;
  float m_GravityMultiple = 1.0f;
  engine::Ref<engine::Transform> m_Root;
  engine::Ref<RoleUnit> m_Role;
  engine::Ref<engine::Animator> m_AniRole;
  engine::Ref<VacuumUnit> m_Vacuum;
  engine::Ref<engine::Transform> m_PetPoint;
  engine::Ref<PetUnit> m_Pet;
  engine::Ref<VehicleUnit> m_Vehicle;
  bool b_IsRoom = false;
  bool b_IsClean = false;
  bool b_IsUpgrade = false;
  bool b_IsUpdateRootTransform = true;
  float targetSpeed = 0.0f;
  float maxSpeed = 0.0f;
  engine::RoutineHandle Co_ForceMove;
  float TotalSuckMass = 0.0f;
  bool IsAdvancedSkin = false;

  // Selling.
  int lastTrashSellCoin = 0;
  engine::Ref<engine::SceneObject> sellTemplate;
  engine::RoutineHandle Co_Selling;
  bool b_IsAutoSellTrash = false;

  bool InRoom() const { return b_IsRoom; }
  // The vacuum's capacity, or the upgrade's bag size and the pet's bonus without a vacuum.
  int MaxBagSize() const;
  bool IsUpdatePositionImediately() const;

  // Clamps the content at 0; hands the applied change to the callback and returns it.
  float AddSuckMass(float mass, const std::function<void(float)>& onApplied = nullptr);
  void SetCleanMode(bool open);
  void SetInRoom(bool isInRoom);
  void SetUpgradeMode(bool set, engine::Transform* target);
  void SetCharacterMode(bool set, engine::Transform* target);
  void SetActive(bool active);
  void UpdateMaxSpeed();
  void InitVacuum(bool playScale);
  void InitRole();
  void InitPet();
  void InitVehicle();
  void UpdateAnimator();
  void UpdateSkin();
  void OnBoosterSet(const std::string& key, const std::optional<GameManager::BoosterProps>& booster);
  void OnMoveUpdate(engine::Vector2 offset);
  void OnMoveEnd(engine::Vector2 position);

  // Starts a sale of up to sellMaxNum units, flying trash to sellTrans; nothing on an empty bag.
  void DoTrashSell(engine::Transform* sellTrans, int sellMaxNum, bool autoSell,
                   std::function<void(float)> onTrahMassUpdate = nullptr);
  void StopTrahSell();
  void TrashSellOver();
  // Sells up to num units at once, without the routine.
  void TrahSellNum(int num);
  // Coins for `removed` units at `price` with the pet's and the sell boost's factor.
  static int SellCoins(int removed, int price);
  // Coins paid by sales in this run.
  static long long SoldCoins();

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool focused) override;

  // The bag content kept while the game is away (see OnApplicationFocus).
  static constexpr const char* kBagKey = "BagMass";

 private:
  void RestoreBag();
  engine::Routine ForceMove(engine::Ref<engine::Transform> target);
  engine::Routine TrashSelling(engine::Ref<engine::Transform> sellTrans, int sellMaxNum,
                               std::function<void(float)> onTrahMassUpdate);
  void SetDetectActive(bool active);
  void SetRoleClean(bool clean);
  std::optional<engine::Vector3> CoinFlightStart() const;

  std::vector<engine::Subscription> subscriptions_;
  bool saleStarted_ = false;
  bool inSellStep_ = false;
  bool stopAfterStep_ = false;
};
