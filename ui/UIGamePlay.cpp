#include "ui/UIGamePlay.h"

#include "base/PerRun.h"
#include "field/GameManager.h"
#include "field/GamePlayProps.h"
#include "field/InputManager.h"
#include "services/Common.h"
#include "services/QuillfenHelper.h"
#include "state/GameData.h"
#include "state/LevelConfig.h"
#include "state/LevelDataManager.h"
#include "state/LevelSetting.h"

NZ_DEFINE_COMPONENT(UIGamePlay) { t.Field("Props", &UIGamePlay::Props); }

namespace {
engine::Ref<UIGamePlay>& Slot() {
  static PerRun<engine::Ref<UIGamePlay>> instance;
  return *instance;
}
}  // namespace

UIGamePlay* UIGamePlay::Instance() { return Slot().get(); }

void UIGamePlay::Awake() {
  UIWindowBase::Awake();
  Slot() = this;
}

void UIGamePlay::OnEnable() {
  if (InputManager* input = InputManager::Instance()) input->SetBlockInput(false);
}

void UIGamePlay::OnDisable() {
  if (InputManager* input = InputManager::Instance()) input->SetBlockInput(true);
}

void UIGamePlay::Start() {
  if (GameManager* level = GameManager::Instance()) {
    starSource_ = level;
    starToken_ = level->OnGetStar.Add([this](int star) { OnGetStar(star); });
  }
}

void UIGamePlay::Unsubscribe() {
  if (auto* level = dynamic_cast<GameManager*>(starSource_.get())) level->OnGetStar.Remove(starToken_);
  starSource_ = nullptr;
}

void UIGamePlay::Close() {
  UIWindowBase::Close();
  Unsubscribe();
}

void UIGamePlay::UpdateLevelIndex() {
  LevelConfig* level = GameManager::CurrentLevel();
  if (!level) return;
  if (LevelDataManager* levels = LevelDataManager::Instance()) levels->SetLevelClear(level->Index);
  const int count = LevelSetting::LevelCount();
  if (level->Index < count - 1) {
    if (LevelConfig* next = LevelSetting::GetLevelByIndex(level->Index + 1)) GameData::SetLevelIndex(next->Index);
  } else {
    GameData::SetLevelIndex(count);
  }
}

void UIGamePlay::OnGetStar(int star) {
  LevelConfig* level = GameManager::CurrentLevel();
  if (!level || star <= 0) return;
  LevelDataManager* levels = LevelDataManager::Instance();
  GameManager* play = GameManager::Instance();
  const float playTime = (levels ? levels->GetLevelDuration(level->Index) : 0.0f) + (play ? play->PlayDuration() : 0.0f);
  QuillfenHelper::Track("task", {star, playTime});
  if (level->Index >= GameData::GetLevelIndex()) UpdateLevelIndex();
  Common::PlaySoundEffect("Common:Star");
  if (!levels || levels->GetLevelStar(level->Index) >= star) return;
  levels->SetLevelStar(level->Index, star);
  if (star == 3) {
    GameData::SetDiamond(level->Diamond);
    QuillfenHelper::Track("getDiamond", {level->Diamond, 1, GameData::GetDiamond()});
  } else if (star == 2) {
    GameData::SetCoin(level->Money);
  }
}
