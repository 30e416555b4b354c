/*
 * Runs one level from entry to exit. Start either restores the saved snapshot or counts and
 * reports a fresh start; after that, AddTrashSuckNum moves the collected share, which gives out
 * stars and pickups, while Update counts down the boosters. Restore and live play share the same
 * counters, so LoadLevelPlayState has to leave them as if the missing trash had just been
 * collected. SetCurrentLevel must run before the level scene loads, because the snapshot is looked
 * up by that level's index.
 */
#include "field/GameManager.h"

#include <cmath>
#include <utility>

#include "base/PerRun.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "field/DustCamera.h"
#include "field/PlayerController.h"
#include "field/SceneManager.h"
#include "services/AFEventSetting.h"
#include "services/ArvoAnalyticsHelper.h"
#include "services/Common.h"
#include "services/QuillfenHelper.h"
#include "state/GuideSteps.h"
#include "state/LevelConfig.h"
#include "state/LevelDataManager.h"
#include "state/PetManager.h"
#include "state/PlayerDataManager.h"

NZ_DEFINE_COMPONENT(GameManager) {
  t.Field("SceneWidth", &GameManager::SceneWidth)
      .Field("RootTrash", &GameManager::RootTrash)
      .Field("RootBonus", &GameManager::RootBonus)
      .Field("RootRoof", &GameManager::RootRoof)
      .Field("FinishEffect", &GameManager::FinishEffect)
      .Method("AddTrashSuckNum", &GameManager::AddTrashSuckNum)
      .Method("SaveLevelPlayState", &GameManager::SaveLevelPlayState)
      .Method("AddScenePlayDuration", &GameManager::AddScenePlayDuration);
}

namespace {
// Held outside the component because the level is chosen before the scene with its GameManager
// exists.
struct Statics {
  engine::Ref<GameManager> instance;
  engine::Ref<LevelConfig> currentLevel;
};
Statics& S() {
  static PerRun<Statics> statics;
  return *statics;
}

int LevelIndex() {
  LevelConfig* level = GameManager::CurrentLevel();
  return level ? level->Index : 0;
}

// One NaN or infinite component rejects the whole vector.
bool Finite(const engine::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

GameManager* GameManager::Instance() { return S().instance.get(); }
LevelConfig* GameManager::CurrentLevel() { return S().currentLevel.get(); }
void GameManager::SetCurrentLevel(LevelConfig* config) { S().currentLevel = config; }

bool GameManager::IsPermanentBooster(const std::string& key) {
  return key == "Props_Power" || key == "Props_Bag" || key == "Props_Drone";
}

// Gives 0 until LoadLevelPlayState has counted the trash, which also avoids a division by zero. 30
// of 120 pieces give 0.25.
float GameManager::LevelRatio() const {
  if (TrashMaxNum <= 0) return 0.0f;
  return static_cast<float>(TrashSuckNum) / static_cast<float>(TrashMaxNum);
}

// Measures from the last AddScenePlayDuration call once there has been one, since that call moves
// enterSceneTime.
float GameManager::PlayDuration() const { return engine::Time::time() - enterSceneTime; }

void GameManager::Awake() {
  S().instance = this;
  enterSceneTime = engine::Time::time();
}

void GameManager::Start() {
  if (RootTrash) RootTrash->gameObject().SetActive(true);
  if (RootRoof) RootRoof->gameObject().SetActive(true);
  QuillfenHelper::LevelOpen();
  // This call also sets TrashMaxNum, so it is needed on a fresh level too. Only a false result
  // counts as a new play and is reported as a start; a restored level skips both.
  if (!LoadLevelPlayState()) {
    const int index = LevelIndex();
    LevelDataManager* levels = LevelDataManager::Instance();
    if (levels) {
      levels->AddLevePlayTimes(index);
      levels->ResetLevelStateQF(index);
    }
    QuillfenHelper::LevelStartType type = SceneManager::EnterSceneType();
    // An entry type set by the scene manager wins. The play count is read after AddLevePlayTimes
    // above, so 1 stands for the first visit. If the type is still None, no start is reported.
    if (type == QuillfenHelper::None && levels && levels->GetLevelPlayTimes(index) == 1)
      type = QuillfenHelper::FirstIn;
    if (type != QuillfenHelper::None) {
      PlayerDataManager* player = PlayerDataManager::Instance();
      PetManager* pets = PetManager::Instance();
      QuillfenHelper::LevelStart(type, player ? player->VacuumDataQF() : std::string(),
                                 player ? player->PlayerDataQF() : std::string(),
                                 player ? player->DroneDataQF() : std::string(),
                                 pets ? pets->PetDataQF() : std::string());
      // Reports the index plus one: index 4 goes out as 5.
      ArvoAnalyticsHelper::LevelStart(index + 1, 0, 0);
    }
  }
  // The player is looked up at each event instead of being captured, so it does not matter whether
  // one exists yet.
  boosterToPlayer_ = OnBoosterSetState.Subscribe([](std::string key, std::optional<BoosterProps> booster) {
    if (PlayerController* player = PlayerController::Instance()) player->OnBoosterSet(key, booster);
  });
}

void GameManager::AddTrashSuckNum() {
  ++TrashSuckNum;
  // Raised before the star checks, so listeners see the new count but still the old NowStar.
  OnAddTrashSuck.Raise();
  if (TrashMaxNum > 0) {
    // Single precision throughout, as the thresholds were tuned: 7 of 10 reaches 0.7f exactly.
    const float ratio = static_cast<float>(TrashSuckNum) / static_cast<float>(TrashMaxNum);
    // The three checks follow each other without else, so a jump over several thresholds raises
    // each star in order: in a level with one piece, the first call raises 1, 2 and 3. NowStar is
    // written before its event, so listeners read the new value and no star is raised twice.
    if (NowStar <= 0 && ratio >= 0.4f) {
      NowStar = 1;
      OnGetStar.Raise(1);
    }
    if (NowStar <= 1 && ratio >= 0.7f) {
      NowStar = 2;
      OnGetStar.Raise(2);
    }
    // The last star does not wait for the last piece: 98 of 100 are enough.
    if (NowStar <= 2 && ratio >= 0.98f) {
      NowStar = 3;
      OnGetStar.Raise(3);
      Common::PlaySoundEffect("Common:win");
      if (FinishEffect) FinishEffect->SetActive(true);
      GuideSteps::CheckStep(GuideSteps::MoveToMap);
      AFEventSetting::TrackLevelComplete();
      if (DustCamera* dust = DustCamera::Instance()) StartRoutine(dust->DoAlphaTo0());
    }
  }
  LevelConfig* level = CurrentLevel();
  if (!level) return;
  // Handles at most one entry per call, so two entries with the same ratio spawn on successive
  // pieces. The list has to be sorted by rising ratio, because an entry not yet reached holds back
  // those behind it.
  if (PropsIndex < static_cast<int>(level->Props.size()) && LevelRatio() >= level->Props[PropsIndex].ratio) {
    PropsConfig* props = level->Props[PropsIndex].props.get();
    const std::string key = props ? props->Key() : std::string();
    // Entries for these two keys, or without a config, spawn nothing but still advance the index.
    if (!key.empty() && key != "Props_Power" && key != "Props_Bag") CreatProps(key);
    ++PropsIndex;
  }
}

// Keeps one record per key, as GetBooster returns the first match. Time adds up: 12 s left plus 30
// s gives 42 s.
void GameManager::AddBooster(const std::string& key, float time) {
  if (BoosterProps* running = GetBooster(key)) {
    running->time += time;
    OnBoosterSetState.Raise(key, *running);
    return;
  }
  List_Booster.emplace_back(key, time);
  OnBoosterSetState.Raise(key, List_Booster.back());
}

// Extends every running booster, not just `key`; the key decides only whether a new one starts.
// With one booster at 5 s and a call for another key with 30 s, the first goes to 35 s and the
// second starts at 30 s.
void GameManager::AddAllBoosterTime(const std::string& key, float time) {
  bool found = false;
  for (std::size_t i = 0; i < List_Booster.size(); ++i) {
    List_Booster[i].time += time;
    if (List_Booster[i].key == key) found = true;
    // A listener may add a booster and make the vector reallocate; the copy, and the walk by
    // index, stay valid then.
    const BoosterProps copy = List_Booster[i];
    OnBoosterSetState.Raise(copy.key, copy);
  }
  if (!found) {
    List_Booster.emplace_back(key, time);
    OnBoosterSetState.Raise(key, List_Booster.back());
  }
}

// The pointer leads into List_Booster, so it must not be kept across an insertion or removal.
GameManager::BoosterProps* GameManager::GetBooster(const std::string& key) {
  for (auto& b : List_Booster)
    if (b.key == key) return &b;
  return nullptr;
}

int GameManager::AddGoldValue(int num) {
  suckGoldValue += num;
  return suckGoldValue;
}

// Books the time since the last call and restarts the clock, so repeated focus losses do not count
// the same seconds twice.
void GameManager::AddScenePlayDuration() {
  if (LevelDataManager* levels = LevelDataManager::Instance())
    levels->AddLevelDuration(LevelIndex(), engine::Time::time() - enterSceneTime);
  enterSceneTime = engine::Time::time();
}

void GameManager::SaveLevelPlayState() {
  // Made as its list, sized to the level: a snapshot of the largest level has some 1,500 objects
  // and is written at the exit, with the level still loaded.
  LevelPlayData record;
  record.LevelKey = LevelIndex();
  engine::Transform* trash = RootTrash.get();
  engine::Transform* bonus = RootBonus.get();
  record.List_Objects.reserve((trash ? trash->children().size() : 0) + (bonus ? bonus->children().size() : 0));
  if (trash) {
    record.RootName = trash->gameObject().name();
    for (engine::Transform* child : trash->children()) {
      engine::SceneObject& o = child->gameObject();
      // Collected pieces are recorded by their absence: LoadLevelPlayState treats a name it cannot
      // find as collected.
      if (!o.activeSelf()) continue;
      record.List_Objects.emplace_back(o.name(), child->position(), child->eulerAngles());
    }
  }
  if (bonus) {
    for (engine::Transform* child : bonus->children()) {
      engine::SceneObject& o = child->gameObject();
      if (!o.activeSelf()) continue;
      // Only presence matters for bonus objects; the restore reads no pose for them, so zeros are
      // stored.
      record.List_Objects.emplace_back(o.name(), engine::Vector3::zero, engine::Vector3::zero);
    }
  }
  // Must come before the save, which moves the record away.
  record.MergeListedNames();
  if (LevelDataManager* levels = LevelDataManager::Instance()) levels->SaveLevelPlayList(std::move(record));
}

// Returns true only when a snapshot was applied. It adds to TrashSuckNum without resetting it, so
// it expects a count of 0, as in Start. It raises no events, so earlier stars and pickups are not
// announced again.
bool GameManager::LoadLevelPlayState() {
  engine::Transform* trash = RootTrash.get();
  // A level without a trash root has nothing to count or restore.
  if (!trash) return false;
  TrashMaxNum = trash->childCount();
  LevelDataManager* levels = LevelDataManager::Instance();
  if (!levels) return false;
  std::optional<LevelPlayData> record = levels->LoadLevelPlayData(LevelIndex());
  if (!record || record->LevelKey != LevelIndex()) return false;
  // A record with no root name is accepted; a different name means it was taken from another trash
  // root.
  if (!record->RootName.empty() && record->RootName != trash->gameObject().name()) return false;
  for (engine::Transform* child : trash->children()) {
    const LevelSceneObject* entry = record->Dic_Objects.Find(child->gameObject().name());
    if (!entry) {
      child->gameObject().SetActive(false);
      ++TrashSuckNum;
      continue;
    }
    // A damaged save may hold values that are not finite; the piece then keeps its authored pose.
    if (Finite(entry->position)) child->SetPosition(entry->position);
    if (Finite(entry->eulerAngles)) child->SetEulerAngles(entry->eulerAngles);
  }
  if (engine::Transform* bonus = RootBonus.get())
    for (engine::Transform* child : bonus->children())
      child->gameObject().SetActive(record->Dic_Objects.Contains(child->gameObject().name()));
  if (LevelConfig* level = CurrentLevel()) {
    const float ratio = LevelRatio();
    // Searches backwards for the last entry already passed, so that its pickups do not spawn
    // again. With ratios 0.2, 0.5 and 0.8 and a restored share of 0.6, it stops at i = 1 and
    // PropsIndex becomes 2.
    for (int i = static_cast<int>(level->Props.size()) - 1; i >= 0; --i) {
      if (level->Props[i].ratio <= ratio) {
        PropsIndex = i + 1;
        break;
      }
    }
  }
  const float ratio = LevelRatio();
  // These thresholds must match those in AddTrashSuckNum, or the next piece would raise a star
  // already earned or skip one. A finished level hides its dust at once instead of fading it.
  if (ratio >= 0.98f) {
    NowStar = 3;
    if (DustCamera* dust = DustCamera::Instance()) dust->SetAlphaTo0();
  } else if (ratio >= 0.7f) {
    NowStar = 2;
  } else if (ratio >= 0.4f) {
    NowStar = 1;
  }
  return true;
}

engine::SceneObject* GameManager::CreatProps(const std::string& name) {
  engine::SceneObject* source = engine::Resources::LoadTemplate("LevelPrefab/" + name);
  if (!source) return nullptr;
  return engine::Instantiate(*source, source->transform().position(), source->transform().rotation());
}

// A null config clears the current level and loads nothing. Only the isAsync path returns an
// operation to wait on; an additive load without it also runs asynchronously, but the caller gets
// null.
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

void GameManager::GameStart() {
  IsGameOver = false;
  OnGameStart.Raise();
}

// Without a delay the listeners run before this returns.
void GameManager::GameOver(bool isWin, float delay) {
  if (delay > 0.0f)
    StartRoutine(GameOverAfter(isWin, delay));
  else
    OnGameOver.Raise(isWin);
}

engine::Routine GameManager::GameOverAfter(bool isWin, float delay) {
  co_await engine::Seconds(delay);
  OnGameOver.Raise(isWin);
}

void GameManager::Update() {
  const float dt = engine::Time::deltaTime();
  for (std::size_t i = 0; i < List_Booster.size();) {
    List_Booster[i].time -= dt;
    if (List_Booster[i].time <= 0.0f) {
      const std::string key = List_Booster[i].key;
      // Raised before the erase, so GetBooster still finds the expired record during the event.
      // Permanent boosters leave the list without an end event, so their effect stays on.
      if (!IsPermanentBooster(key)) OnBoosterSetState.Raise(key, std::nullopt);
      // The walk goes on with the booster that moves into this place.
      List_Booster.erase(List_Booster.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    ++i;
  }
  if (SellBuffTime > 0.0f) SellBuffTime -= dt;
}

void GameManager::OnApplicationFocus(bool focused) {
  if (focused) return;
  SaveLevelPlayState();
  AddScenePlayDuration();
}

void GameManager::OnDestroy() {
  // Unlike Update, this ends the permanent boosters too. The player's subscription is reset only
  // afterwards, or the player would miss these events.
  for (const auto& b : List_Booster) OnBoosterSetState.Raise(b.key, std::nullopt);
  boosterToPlayer_.Reset();
}
