#pragma once
// Plays the game headless as a person would: it looks at the play field (where the player, the
// doors, the trash and the truck's sell machine are, how full the bag is) and answers only through
// the engine's input layer, dragging the joystick with scripted pointer input. It walks into a room
// through its door, sweeps the room's trash, walks out and to the sell machine when the bag is full,
// waits there until the bag is empty, and goes on with the next room.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {
class ScriptedInput;
class SceneObject;
}  // namespace engine
class DoorUnit;

namespace nozzle {

class AutoplayDriver final : public engine::EngineSystem {
 public:
  struct Report {
    int roomsEntered = 0;
    int sales = 0;
    int skippedPieces = 0;
    int skippedRooms = 0;
    int windowsClosed = 0;
    long framesDriving = 0;
  };

  // The driver of the current engine, with the scripted pointer installed as the input source.
  static AutoplayDriver& Install();

  void OnInput() override;
  // Before the input system samples the pointer, so that a step takes effect in the same frame.
  int Priority() const override { return -200; }

  const Report& report() const { return report_; }
  std::string Describe() const;

 private:
  enum class Phase { ToRoom, Sweep, LeaveRoom, ToSell, Selling, Idle };

  void Think();
  // Closes a window that covers the play field, by clicking its close button, once it has been
  // up for a moment. True when a window was in the way.
  bool CloseCoveringWindow();
  bool PickRoom();
  bool PickPiece();
  void GoTo(const engine::Vector3& goal, float arrive);
  void Stop();
  bool Reached(const engine::Vector3& goal, float radius) const;
  void CheckStuck();
  engine::Vector2 Anchor() const;
  bool BagFull() const;
  bool TrashLeft() const;
  DoorUnit* DoorOf(const engine::Vector3& position) const;
  void Enter(Phase phase);

  std::shared_ptr<engine::ScriptedInput> input_;
  // The doors of the level in play, looked up once per level.
  std::vector<engine::Ref<DoorUnit>> doors_;
  engine::Ref<engine::Object> doorsLevel_;
  bool pressed_ = false;
  engine::Vector2 anchor_;
  Phase phase_ = Phase::Idle;
  int step_ = 0;
  engine::Ref<DoorUnit> door_;
  engine::Ref<engine::SceneObject> piece_;
  engine::Vector3 position_;
  engine::Vector3 lastCheck_;
  float checkTime_ = 0;
  float phaseTime_ = 0;
  float now_ = 0;
  float windowSince_ = -1;
  std::set<std::uint64_t> skippedDoors_;
  std::map<std::uint64_t, float> skippedPieces_;
  Report report_;
};

}  // namespace nozzle
