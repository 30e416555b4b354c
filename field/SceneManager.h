#pragma once
// The game's level transition on the road object of the game scene: it chooses the next level,
// places the road behind the current one with the right scenery, and swaps the level scenes while
// the truck drives along the road.
#include <map>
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
  // The debug tools' jump: keeps the level and loads the game scene anew.
  static void LoadLevelDebug(LevelConfig* config);
  static LevelConfig* DebugConfig();

  engine::Ref<LevelConfig> loadConfig;
  engine::Ref<engine::SceneObject> RootCut;
  std::vector<engine::Ref<engine::SceneObject>> RootSceneType;
  std::map<std::string, engine::Ref<engine::SceneObject>> Dic_SceneType;

  void PreLoadNextLevel(LevelConfig* nextConfig, QuillfenHelper::LevelStartType enterType);
  void SetSceneTypeTransition();
  engine::Routine LoadLevelAsync();
  void LoadNextLevel();
  engine::Routine UnLoadLevelAsync();

  void Awake() override;
  void Start() override;
};
