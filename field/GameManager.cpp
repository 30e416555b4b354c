#include "field/GameManager.h"

#include "base/PerRun.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "state/LevelConfig.h"
#include "state/LevelDataManager.h"

NZ_DEFINE_COMPONENT(GameManager) {
  t.Field("TrashMaxNum", &GameManager::TrashMaxNum)
      .Field("TrashSuckNum", &GameManager::TrashSuckNum)
      .Field("NowStar", &GameManager::NowStar)
      .Field("SellBuffTime", &GameManager::SellBuffTime);
}

namespace {
struct Statics {
  engine::Ref<GameManager> instance;
  engine::Ref<LevelConfig> current;
};
Statics& S() {
  static PerRun<Statics> statics;
  return *statics;
}
}  // namespace

GameManager* GameManager::Instance() { return S().instance.get(); }
LevelConfig* GameManager::CurrentLevel() { return S().current.get(); }
void GameManager::SetCurrentLevel(LevelConfig* config) { S().current = config; }

std::shared_ptr<engine::AsyncOperation> GameManager::SetConfigToLoadScene(LevelConfig* config, bool isAsync,
                                                                          engine::LoadSceneMode mode) {
  SetCurrentLevel(config);
  if (!config) return nullptr;
  if (isAsync) return engine::Scenes::LoadSceneAsync(config->SceneName(), mode);
  if (mode == engine::LoadSceneMode::Single)
    engine::Scenes::LoadScene(config->SceneName());
  else
    engine::Scenes::LoadSceneAsync(config->SceneName(), mode);
  return nullptr;
}

float GameManager::LevelRatio() const {
  if (TrashMaxNum <= 0) return 0.0f;
  return static_cast<float>(TrashSuckNum) / static_cast<float>(TrashMaxNum);
}

float GameManager::PlayDuration() const { return engine::Time::time() - enterSceneTime; }

void GameManager::AddTrashSuckNum() {
  ++TrashSuckNum;
  OnAddTrashSuck.Raise();
  if (TrashMaxNum <= 0) return;
  const float ratio = static_cast<float>(TrashSuckNum) / static_cast<float>(TrashMaxNum);
  if (NowStar <= 0 && ratio >= 0.4f) {
    NowStar = 1;
    OnGetStar.Raise(1);
  }
  if (NowStar <= 1 && ratio >= 0.7f) {
    NowStar = 2;
    OnGetStar.Raise(2);
  }
  if (NowStar <= 2 && ratio >= 0.98f) {
    NowStar = 3;
    OnGetStar.Raise(3);
  }
}

void GameManager::AddSellBuff(int seconds) { SellBuffTime += static_cast<float>(seconds); }

void GameManager::Awake() {
  S().instance = this;
  enterSceneTime = engine::Time::time();
}

void GameManager::Start() {
  LevelConfig* level = CurrentLevel();
  if (LevelDataManager* levels = LevelDataManager::Instance(); levels && level) levels->AddLevePlayTimes(level->Index);
}

void GameManager::Update() {
  if (SellBuffTime > 0) SellBuffTime -= engine::Time::deltaTime();
}
