#pragma once
// The level in play: one per level scene. It counts the collected share of the level's trash and
// raises the three stars, spawns the level's pickups as the share grows, runs the timed boosters
// and the sell boost, sums the gold collected, and fills and restores the level snapshot.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Scenes.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine
class LevelConfig;

class GameManager : public engine::Behaviour {
  NZ_COMPONENT(GameManager, engine::Behaviour)

 public:
  // A running timed booster.
  struct BoosterProps {
    std::string key;
    float time = 0.0f;
    BoosterProps() = default;
    BoosterProps(std::string key_, float time_) : key(std::move(key_)), time(time_) {}
  };

  static GameManager* Instance();
  // The settings of the level in play, set before its scene loads; none before the first level.
  static LevelConfig* CurrentLevel();
  static void SetCurrentLevel(LevelConfig* config);

  float SceneWidth = 40.0f;
  engine::Ref<engine::Transform> RootTrash;
  engine::Ref<engine::Transform> RootBonus;
  engine::Ref<engine::Transform> RootRoof;
  engine::Ref<engine::SceneObject> FinishEffect;
  bool IsGameOver = true;

  engine::Event<> OnGameStart;
  engine::Event<bool> OnGameOver;
  engine::Event<> OnAddTrashSuck;
  engine::Event<int> OnGetStar;
  // A booster started or changed (the running record) or ended (none).
  engine::Event<std::string, std::optional<BoosterProps>> OnBoosterSetState;

  int TrashMaxNum = 0;
  int TrashSuckNum = 0;
  int PropsIndex = 0;
  int NowStar = 0;
  float SellBuffTime = 0.0f;
  float enterSceneTime = 0.0f;
  int suckGoldValue = 0;
  std::vector<BoosterProps> List_Booster;

  bool SellBuffOn() const { return SellBuffTime > 0.0f; }
  float LevelRatio() const;
  float PlayDuration() const;

  void AddTrashSuckNum();
  void AddBooster(const std::string& key, float time);
  void AddAllBoosterTime(const std::string& key, float time);
  BoosterProps* GetBooster(const std::string& key);
  void AddSellBuff(int seconds) { SellBuffTime += static_cast<float>(seconds); }
  int AddGoldValue(int num);
  void AddScenePlayDuration();
  void SaveLevelPlayState();
  bool LoadLevelPlayState();

  // The template "LevelPrefab/" + name at its own position, without parent.
  static engine::SceneObject* CreatProps(const std::string& name);
  static std::shared_ptr<engine::AsyncOperation> SetConfigToLoadScene(LevelConfig* config, bool isAsync,
                                                                      engine::LoadSceneMode mode);

  void GameStart();
  void GameOver(bool isWin, float delay);
  void TestForceGameWin(bool win) { GameOver(win, 0.0f); }

  // The boosters that never run out.
  static bool IsPermanentBooster(const std::string& key);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationFocus(bool focused) override;
  void OnDestroy() override;

 private:
  engine::Routine GameOverAfter(bool isWin, float delay);
  engine::Subscription boosterToPlayer_;
};
