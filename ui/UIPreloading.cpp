#include "ui/UIPreloading.h"

#include "engine/core/Scenes.h"
#include "field/GameManager.h"
#include "state/GameData.h"
#include "state/LevelConfig.h"
#include "state/LevelSetting.h"

NZ_DEFINE_COMPONENT(UIPreloading) {}

void UIPreloading::OpenLevel(LevelConfig* nextConfig) {
  loadConfig = nextConfig;
  OnOpenEvent = [](LevelConfig* c) {
    if (!c) {
      const int count = LevelSetting::LevelCount();
      if (GameData::GetLevelLastPlay() >= count) GameData::SetLevelLastPlay(0);
      if (GameData::GetLevelIndex() < count) {
        c = LevelSetting::GetLevelByIndex(GameData::GetLevelIndex());
        if (c) GameData::SetLevelLastPlay(c->Index);
      } else {
        c = LevelSetting::GetLevelByIndex(GameData::GetLevelLastPlay());
      }
    }
    if (c) GameManager::SetConfigToLoadScene(c, false, engine::LoadSceneMode::Single);
  };
}

void UIPreloading::Start() { StartRoutine(Run()); }

engine::Routine UIPreloading::Run() {
  co_await engine::Seconds(0.5f);
  if (OnOpenEvent) OnOpenEvent(loadConfig);
}

void UIPreloading::Close() { UIWindowBase::Close(); }
