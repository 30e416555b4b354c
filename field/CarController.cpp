/*
 * Drives the truck along its own x axis and gives access to the machines on it. Start indexes the
 * machines by function and sets the truck moving. SetMove(true) hands the scene to the truck: the
 * camera follows PointPlayer, the player is hidden and input is blocked. Update then moves the
 * truck for as long as IsMove is set.
 */
#include "field/CarController.h"

#include "base/PerRun.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "field/CameraController.h"
#include "field/InputManager.h"
#include "field/PlayerController.h"
#include "services/Common.h"

NZ_DEFINE_COMPONENT(CarController) {
  t.Field("Animators", &CarController::Animators)
      .Field("PointSell", &CarController::PointSell)
      .Field("PointUpgrade", &CarController::PointUpgrade)
      .Field("PointPlayer", &CarController::PointPlayer)
      .Field("CarBox", &CarController::CarBox)
      .Field("MoveSpeed", &CarController::MoveSpeed)
      .Field("MachineUnlock", &CarController::MachineUnlock)
      .Method("CheckMachineUnlock", &CarController::CheckMachineUnlock)
      .Method("SetBoxActive", &CarController::SetBoxActive);
}

namespace {
engine::Ref<CarController>& Slot() {
  static PerRun<engine::Ref<CarController>> instance;
  return *instance;
}
}  // namespace

CarController* CarController::Instance() { return Slot().get(); }

void CarController::Awake() { Slot() = this; }

void CarController::Start() {
  Dic_Machine.clear();
  for (CarMachine* machine : GetComponentsInChildren<CarMachine>(true))
    if (machine->functionType != CarMachine::None) Dic_Machine[machine->functionType] = machine;
  // Every load of the game scene begins with the truck driving toward the first level.
  SetMove(true, true);
}

void CarController::SetMove(bool move, bool sound) {
  IsMove = move;
  // Stopping clears the flag and the animators but does not give back the player, camera or input;
  // the camera's StartAnimationEvent shows the player again.
  if (move) {
    if (CarBox) CarBox->SetActive(true);
    if (CameraController* camera = CameraController::Instance()) camera->target = PointPlayer;
    if (PlayerController* player = PlayerController::Instance()) {
      player->SetActive(false);
      player->transform().SetForward(engine::Vector3::forward);
    }
    if (InputManager* input = InputManager::Instance()) input->SetBlockInput(true);
    if (sound) Common::PlaySoundEffect("Common:car");
  }
  for (auto& animator : Animators)
    if (animator) animator->SetBool("move", move);
}

CarMachine* CarController::GetMachine(CarMachine::EFunction type) const {
  // Looks up with find, since indexing would add an empty entry for a missing type.
  auto it = Dic_Machine.find(type);
  return it == Dic_Machine.end() ? nullptr : it->second.get();
}

void CarController::CheckMachineUnlock() {
  for (auto& machine : MachineUnlock)
    if (machine) machine->CheckUnlock();
}

void CarController::SetBoxActive(bool active) {
  if (CarBox) CarBox->SetActive(active);
}

void CarController::Update() {
  // MoveSpeed is in units a second: at 5, a 0.02 s frame moves the truck 0.1.
  if (IsMove) transform().Translate(engine::Vector3(1, 0, 0) * engine::Time::deltaTime() * MoveSpeed, engine::Space::Self);
}
