#pragma once
// The game's level transition on the road object of the game scene: it chooses the next level,
// places the road behind the current one with the right scenery, and swaps the level scenes while
// the truck drives along the road. A level scene that cannot be loaded gives way to the first level,
// so the truck never waits in front of nothing.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "services/QuillfenHelper.h"

namespace engine {
class SceneObject;
}
class LevelConfig;

class SceneManager : public engine::Behaviour {
  NZ_COMPONENT(SceneManager, engine::Behaviour)

 public:
  enum class EAction : int { None = 0, StopCarToPlay = 1, LoadNextLevel = 2 };

  static SceneManager* Instance();
  // How the next level is being entered; read by the level manager for its start event.
  static QuillfenHelper::LevelStartType EnterSceneType();
  static void SetEnterSceneType(QuillfenHelper::LevelStartType type);
  // A level chosen in the test tool, kept across the reload of the game scene.
  static LevelConfig* debugConfig();
  // Level scenes whose load finished in this run.
  static int LevelsEntered();

  engine::Ref<LevelConfig> loadConfig;
  engine::Ref<engine::SceneObject> RootCut;
  std::vector<engine::Ref<engine::SceneObject>> RootSceneType;
  std::map<std::string, engine::Ref<engine::SceneObject>> Dic_SceneType;

  void PreLoadNextLevel(LevelConfig* nextConfig, QuillfenHelper::LevelStartType enterType);
  void SetSceneTypeTransition();
  engine::Routine LoadLevelAsync();
  void LoadNextLevel();
  engine::Routine UnLoadLevelAsync();
  // Stores the level and loads the game scene anew.
  static void LoadLevelDebug(LevelConfig* config);
  // Whether a swap routine is running.
  bool IsSwapping() const { return b_IsSwapping; }
  // A level was chosen since the last swap and no swap runs: the road's trigger may start one.
  bool CanSwap() const { return b_HasNextLevel && !b_IsSwapping; }

  void Awake() override;
  void Start() override;

 private:
  // Starts the load of `config`'s scene; none when its scene cannot be loaded.
  static std::shared_ptr<engine::AsyncOperation> LoadLevelScene(LevelConfig* config);

  bool b_IsSwapping = false;
  // A level was chosen and not loaded yet: each choice makes one swap.
  bool b_HasNextLevel = false;
};
