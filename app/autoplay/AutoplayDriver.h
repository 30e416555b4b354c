#pragma once
// Plays the game headless as a person would: it looks at the play field (where the player, the
// doors, the trash and the truck's machines are, how full the bag is, what the coins buy, which
// tutorial step is due) and answers only through the engine's input layer, dragging the joystick
// with scripted pointer input and clicking interface objects by path. It walks into a room through
// its door, sweeps the room's trash, walks out and to the sell machine when the bag is full, waits
// there until the bag is empty, visits the upgrade machine when the tutorial says so or the coins
// buy something and buys in the window, and once the level has its stars walks to the level-map
// machine and enters the next level through the map (after the last level, the first one it can
// play again, refreshed by a video when it is cooling down); the truck does the rest.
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
    int upgradesClicked = 0;
    int mapsEntered = 0;
    int videosWatched = 0;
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
  enum class Phase { ToRoom, Sweep, LeaveRoom, ToSell, Selling, ToMachine, AtMachine, Idle };

  void Think();
  // Answers the window on top of the play field once it has been up for a moment: buys in the
  // upgrade window, enters the next level on the map, and closes any other window by its close
  // button (a question, the consent dialog, is answered yes). True when a window was in the way.
  bool HandleWindows();
  bool UpgradeWindow(engine::Transform& window);
  bool MapWindow(engine::Transform& window);
  // The house of the level to play next on the map: the next level, else another one.
  engine::Transform* PickHouse(engine::Transform& window) const;
  bool Click(engine::Transform* button);
  // Whether the level in play is done with: all its stars, or a star and nothing left to reach
  // (or no time left for it), and a next level to go to.
  bool LevelDone() const;
  // The price of the cheapest upgrade the player would buy; none at the last levels.
  int CheapestUpgrade() const;
  bool PickRoom();
  bool PickPiece();
  // Whether a piece is being left alone for now (it could not be caught).
  bool Skipped(engine::SceneObject& piece) const;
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
  float pieceSince_ = 0;
  float unstickUntil_ = 0;
  int stuckInRow_ = 0;
  engine::Vector3 position_;
  engine::Vector3 lastCheck_;
  float checkTime_ = 0;
  float phaseTime_ = 0;
  float now_ = 0;
  float windowSince_ = -1;
  float lastClick_ = -1;
  engine::Ref<engine::Object> window_;
  // The machine the player is heading for or standing on, and whether its window came up.
  int machine_ = 0;
  bool machineWindowSeen_ = false;
  bool upgradeDue_ = false;
  float levelSince_ = 0;
  float mapRetry_ = 0;
  float videoAt_ = -100;
  std::set<std::uint64_t> skippedDoors_;
  std::map<std::uint64_t, float> skippedPieces_;
  Report report_;
};

}  // namespace nozzle
