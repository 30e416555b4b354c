#include "ui/UIPreloading.h"

#include <string>

#include "engine/core/Mathf.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "field/GameManager.h"
#include "state/GameData.h"
#include "state/LevelConfig.h"
#include "state/LevelSetting.h"

NZ_DEFINE_COMPONENT(UIPreloading) {
  t.Field("m_Group", &UIPreloading::m_Group)
      .Field("Label_Txt", &UIPreloading::Label_Txt)
      .Field("m_Duration", &UIPreloading::m_Duration)
      .Field("m_PointMaxNum", &UIPreloading::m_PointMaxNum)
      .Field("m_CloseDutation", &UIPreloading::m_CloseDutation)
      .Method("SetAlpha0", &UIPreloading::SetAlpha0)
      .Method("Close", &UIPreloading::Close);
}

LevelConfig* UIPreloading::PickSavedLevel() {
  const int count = LevelSetting::LevelCount();
  if (GameData::GetLevelLastPlay() >= count) GameData::SetLevelLastPlay(0);
  if (GameData::GetLevelIndex() < count) {
    LevelConfig* c = LevelSetting::GetLevelByIndex(GameData::GetLevelIndex());
    if (c) GameData::SetLevelLastPlay(c->Index);
    return c;
  }
  // Every level unlocked: the one played last.
  return LevelSetting::GetLevelByIndex(GameData::GetLevelLastPlay());
}

void UIPreloading::OpenLevel(LevelConfig* nextConfig) {
  loadConfig = nextConfig;
  OnOpenEvent = [](LevelConfig* c) {
    if (!c) c = PickSavedLevel();
    if (c) GameManager::SetConfigToLoadScene(c, false, engine::LoadSceneMode::Single);
  };
}

void UIPreloading::OpenMainScene() {
  OnOpenEvent = [](LevelConfig*) { engine::Scenes::LoadScene("GameScene"); };
}

void UIPreloading::OpenRoomScene() {
  OnOpenEvent = [](LevelConfig*) { engine::Scenes::LoadScene("HouseScene"); };
}

void UIPreloading::SetAlpha0() {
  if (m_CanvasGroup) m_CanvasGroup->SetAlpha(0.0f);
}

void UIPreloading::Start() { StartRoutine(Run()); }

engine::Routine UIPreloading::Run() {
  co_await engine::Seconds(0.5f);
  if (OnOpenEvent) {
    auto action = OnOpenEvent;
    action(loadConfig.get());
  }
}

// Both routines step by the fixed step length once a frame, not by the frame's own time: the dots
// and the fade keep their pace whatever the frame rate or the time scale.
engine::Routine UIPreloading::PreLoad() {
  int n = 1;
  float timer = m_Duration;
  for (;;) {
    timer -= engine::Time::fixedDeltaTime();
    if (timer <= 0.0f) {
      if (Label_Txt) Label_Txt->SetText(std::string(static_cast<std::size_t>(n), '.'));
      n = n >= m_PointMaxNum ? 1 : n + 1;
      timer = m_Duration;
    }
    co_await engine::NextFrame();
  }
}

engine::Routine UIPreloading::CloseAlpha() {
  co_await engine::EndOfFrame();
  // Opaque while more than a second is left, then gone over the last second.
  float r = m_CloseDutation;
  while (r > 0.0f) {
    r -= engine::Time::fixedDeltaTime();
    if (m_Group) m_Group->SetAlpha(engine::Mathf::Lerp(1.0f, 0.0f, engine::Mathf::Clamp01(1.0f - r)));
    co_await engine::NextFrame();
  }
  UIWindowBase::Close();
}

void UIPreloading::Close() {
  if (IsClosing()) return;
  UIWindowBase::Close();
}
