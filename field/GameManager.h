#pragma once
// The level in play, for now what the windows read: the level's settings, the collected share,
// the stars reached with their event, the sell boost and the play time. Pickups, boosters and the
// level snapshot join with the play field.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

class LevelConfig;
namespace engine {
enum class LoadSceneMode;
}

class GameManager : public engine::Behaviour {
  NZ_COMPONENT(GameManager, engine::Behaviour)

 public:
  struct BoosterProps {
    std::string key;
    float time = 0;
  };

  static GameManager* Instance();
  // Settings of the level in play; set before its scene loads.
  static LevelConfig* CurrentLevel();
  static void SetCurrentLevel(LevelConfig* config);
  // Makes `config` current and loads its scene; the load operation when asynchronous.
  static std::shared_ptr<engine::AsyncOperation> SetConfigToLoadScene(LevelConfig* config, bool isAsync,
                                                                      engine::LoadSceneMode mode);

  int TrashMaxNum = 0;
  int TrashSuckNum = 0;
  int NowStar = 0;
  float SellBuffTime = 0;
  float enterSceneTime = 0;

  engine::Event<> OnAddTrashSuck;
  // Star 1, 2 or 3, raised in order as the share passes 0.4, 0.7 and 0.98.
  engine::Event<int> OnGetStar;

  bool SellBuffOn() const { return SellBuffTime > 0; }
  // Collected pieces over the level's pieces; 0 for a level without pieces.
  float LevelRatio() const;
  float PlayDuration() const;

  void AddTrashSuckNum();
  void AddSellBuff(int seconds);

  void Awake() override;
  // Every play counts as a fresh one until the level snapshot joins.
  void Start() override;
  void Update() override;
};
