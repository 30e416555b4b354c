/*
 * Chooses the next level, dresses the road for it and swaps the level scenes. PreLoadNextLevel
 * stores the choice in loadConfig and raises b_HasNextLevel. LoadLevelAsync uses that choice up:
 * it reports and unloads the current level, loads the chosen one and shifts road, truck and camera
 * back to the origin together. A preload must therefore come before each swap, or LoadLevelAsync
 * only logs a warning. The current level itself is held by GameManager.
 */
#include "field/SceneManager.h"

#include "base/PerRun.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/core/Transform.h"
#include "field/CameraController.h"
#include "field/CarController.h"
#include "field/GameManager.h"
#include "services/ArvoAnalyticsHelper.h"
#include "state/GameData.h"
#include "state/GameSetting.h"
#include "state/LevelConfig.h"
#include "state/LevelDataManager.h"
#include "state/LevelSetting.h"
#include "state/PetManager.h"
#include "state/PlayerDataManager.h"

NZ_DEFINE_COMPONENT(SceneManager) {
  t.Field("RootCut", &SceneManager::RootCut)
      .Field("RootSceneType", &SceneManager::RootSceneType)
      .Method("LoadNextLevel", &SceneManager::LoadNextLevel)
      .Method("SetSceneTypeTransition", &SceneManager::SetSceneTypeTransition);
}

namespace {
// Kept outside the component because a reload of the game scene replaces the component, while the
// debug choice and the counter have to outlast it.
struct Statics {
  engine::Ref<SceneManager> instance;
  QuillfenHelper::LevelStartType enterType = QuillfenHelper::None;
  engine::Ref<LevelConfig> debugConfig;
  // The test tool reloaded the game scene: the level in play went with it, never ended.
  bool debugReload = false;
  int levelsEntered = 0;
};
Statics& S() {
  static PerRun<Statics> statics;
  return *statics;
}

const char* SceneTypeName(ELevelSceneType type) {
  switch (type) {
    case ELevelSceneType::City: return "City";
    case ELevelSceneType::Desert: return "Desert";
    case ELevelSceneType::Forest: return "Forest";
  }
  // A value outside the enum gives an empty name, and SetSceneTypeTransition then falls back to
  // the first scenery.
  return "";
}
}  // namespace

SceneManager* SceneManager::Instance() { return S().instance.get(); }
QuillfenHelper::LevelStartType SceneManager::EnterSceneType() { return S().enterType; }
void SceneManager::SetEnterSceneType(QuillfenHelper::LevelStartType type) { S().enterType = type; }
LevelConfig* SceneManager::debugConfig() { return S().debugConfig.get(); }
int SceneManager::LevelsEntered() { return S().levelsEntered; }

void SceneManager::LoadLevelDebug(LevelConfig* config) {
  // Both values are picked up by Start of the SceneManager in the reloaded scene.
  S().debugConfig = config;
  S().debugReload = true;
  engine::Scenes::LoadScene("GameScene");
}


void SceneManager::Awake() { S().instance = this; }

void SceneManager::Start() {
  // The scenery objects' names are the keys, so they must match the strings from SceneTypeName. If
  // two share a name, the later one wins.
  Dic_SceneType.clear();
  for (auto& scenery : RootSceneType)
    if (scenery) Dic_SceneType[scenery->name()] = scenery;
  if (debugConfig() && GameSetting::Test_ShowGMTools()) {
    PreLoadNextLevel(debugConfig(), QuillfenHelper::None);
    S().debugConfig = nullptr;
  } else {
    // A null config makes PreLoadNextLevel take the level last played.
    PreLoadNextLevel(nullptr, QuillfenHelper::None);
  }
  // After the test tool's reload the first swap has nothing to unload, and no level to report as
  // ended: the player never finished the one that was in play.
  if (S().debugReload) {
    S().debugReload = false;
    GameManager::SetCurrentLevel(nullptr);
  }
}

void SceneManager::PreLoadNextLevel(LevelConfig* nextConfig, QuillfenHelper::LevelStartType enterType) {
  SetEnterSceneType(enterType);
  LevelConfig* config = nextConfig ? nextConfig : LevelSetting::GetLevelByIndex(GameData::GetLevelLastPlay());
  loadConfig = config;
  // Saved when the level is chosen, before its scene loads, so a restart in between comes back to
  // the chosen level.
  if (config) GameData::SetLevelLastPlay(config->Index);
  b_HasNextLevel = config != nullptr;
  GameManager* level = GameManager::Instance();
  // The road is put 80 units beyond the level's width on the negative x side: a SceneWidth of 100
  // gives x = -180. With no level in play it starts at the origin.
  transform().SetPosition(level ? engine::Vector3(-80.0f - level->SceneWidth, 0.0f, 0.0f) : engine::Vector3::zero);
  SetSceneTypeTransition();
}

void SceneManager::SetSceneTypeTransition() {
  // Hides every scenery before showing one, so at most one is active; an unknown name shows the
  // first in the list.
  auto show = [&](const std::string& name) {
    for (auto& scenery : RootSceneType)
      if (scenery) scenery->SetActive(false);
    auto it = Dic_SceneType.find(name);
    engine::SceneObject* shown = it != Dic_SceneType.end() ? it->second.get() : nullptr;
    if (!shown && !RootSceneType.empty()) shown = RootSceneType.front().get();
    if (shown) shown->SetActive(true);
  };
  LevelConfig* current = GameManager::CurrentLevel();
  // While a level is in play the road keeps that level's scenery, and RootCut appears only if the
  // next level has another scene type. With no current level the road takes the next level's
  // scenery and needs no cut.
  if (current) {
    show(SceneTypeName(current->SceneType));
    if (RootCut) RootCut->SetActive(loadConfig && loadConfig->SceneType != current->SceneType);
  } else {
    show(loadConfig ? SceneTypeName(loadConfig->SceneType) : "");
    if (RootCut) RootCut->SetActive(false);
  }
}

void SceneManager::LoadNextLevel() { StartRoutine(LoadLevelAsync()); }

engine::Routine SceneManager::UnLoadLevelAsync() {
  LevelConfig* current = GameManager::CurrentLevel();
  if (!current) co_return;
  // A reload of the game scene took the level's scene with it.
  engine::Scene* scene = engine::Scenes::GetSceneByName(current->SceneName());
  if (!scene || !scene->isLoaded()) co_return;
  auto op = engine::Scenes::UnloadSceneAsync(scene);
  if (op) co_await op;
}

std::shared_ptr<engine::AsyncOperation> SceneManager::LoadLevelScene(LevelConfig* config) {
  if (auto op = GameManager::SetConfigToLoadScene(config, true, engine::LoadSceneMode::Additive)) return op;
  LevelConfig* first = LevelSetting::GetLevelByIndex(0);
  // The fallback is pointless if the first level is the one that just failed, so this stops
  // instead of trying the same scene twice.
  if (!config || !first || first == config) {
    engine::Log::Error("No level scene can be loaded");
    return nullptr;
  }
  // A missing or misnamed level scene must not leave the truck in front of nothing.
  engine::Log::Error("Level scene '" + config->SceneName() + "' cannot be loaded; the first level is loaded instead");
  // Replaces the index saved by PreLoadNextLevel, so the next launch does not pick the failed
  // level again.
  GameData::SetLevelLastPlay(first->Index);
  return GameManager::SetConfigToLoadScene(first, true, engine::LoadSceneMode::Additive);
}

engine::Routine SceneManager::LoadLevelAsync() {
  // A second call during a swap ends here and leaves the running one alone.
  if (b_IsSwapping) co_return;
  if (!b_HasNextLevel) {
    engine::Log::Warning("No next level chosen; the level scenes stay as they are");
    co_return;
  }
  b_IsSwapping = true;
  // Used up before the first wait, so a level chosen while this swap is running raises the flag
  // again and is not lost.
  b_HasNextLevel = false;
  if (LevelConfig* current = GameManager::CurrentLevel()) {
    const int index = current->Index;
    GameManager* level = GameManager::Instance();
    if (level) level->AddScenePlayDuration();
    LevelDataManager* levels = LevelDataManager::Instance();
    // The end events are sent only for a level with at least one star, and their figures are
    // gathered while its scene is still loaded.
    if (levels && levels->GetLevelStar(index) > 0) {
      PlayerDataManager* player = PlayerDataManager::Instance();
      PetManager* pets = PetManager::Instance();
      QuillfenHelper::LevelEnd(levels->GetLevelDuration(index), level ? level->LevelRatio() : 0.0f,
                               levels->GetLevelCleanTimes(index), levels->GetLevelSellTimes(index),
                               levels->GetLevelUpgradeTimes(index), player ? player->VacuumDataQF() : "",
                               player ? player->PlayerDataQF() : "", player ? player->DroneDataQF() : "",
                               pets ? pets->PetDataQF() : "");
      // Index counts from 0 and the event from 1: index 0 is reported as level 1.
      ArvoAnalyticsHelper::LevelComplete(index + 1, 0, 0);
    }
    // The old scene is unloaded before the new load starts, so the two are not loaded side by
    // side.
    co_await UnLoadLevelAsync();
  }
  QuillfenHelper::LevelClose();
  auto load = LoadLevelScene(loadConfig.get());
  // If not even the first level could be loaded, nothing is counted, but the steps below still run
  // so that the truck moves on and the swap ends.
  if (load) {
    co_await load;
    ++S().levelsEntered;
  }
  // Truck and camera keep their place relative to the road as the road returns to the origin.
  const float x = transform().position().x;
  // Subtracting the road's x moves everything by the same amount: with the road at -180, a truck
  // at -175 lands at 5. The road is reset last, after its x has been read.
  if (CarController* car = CarController::Instance()) {
    car->transform().SetPosition(car->transform().position() - engine::Vector3::right * x);
    car->SetMove(true, false);
    car->CheckMachineUnlock();
  }
  if (CameraController* camera = CameraController::Instance())
    camera->transform().SetPosition(camera->transform().position() - engine::Vector3::right * x);
  transform().SetPosition(engine::Vector3::zero);
  // Cleared only after the shift, so CanSwap stays false until all positions agree again.
  b_IsSwapping = false;
}
