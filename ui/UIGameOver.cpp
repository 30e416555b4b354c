/*
 * Shows the result of a level and offers the ways on from it. Open picks the win or lose panel
 * and, after a win, starts PayCoins, which credits the level's money after a short delay. Replay
 * and Continue open the preloading window without closing this one themselves, while Main closes
 * it before returning to the menu. SetTimeScale is static and looks the open window up through the
 * manager.
 */
#include "ui/UIGameOver.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "field/GameManager.h"
#include "native/BZNative.h"
#include "services/Common.h"
#include "services/QuillfenHelper.h"
#include "state/GameData.h"
#include "state/LevelConfig.h"
#include "state/TUtility.h"
#include "ui/UIManager.h"
#include "ui/UIPreloading.h"

NZ_DEFINE_COMPONENT(UIGameOver) {
  t.Field("Btn_TimeScaleMask", &UIGameOver::Btn_TimeScaleMask)
      .Field("Root_Win", &UIGameOver::Root_Win)
      .Field("Root_Lose", &UIGameOver::Root_Lose)
      .Field("Label_Coin", &UIGameOver::Label_Coin)
      .Field("m_CoinMultiply", &UIGameOver::m_CoinMultiply)
      .Method("ButtonEvent_ResetTimeScale", &UIGameOver::ButtonEvent_ResetTimeScale)
      .Method("ButtonEvent_Replay", &UIGameOver::ButtonEvent_Replay)
      .Method("ButtonEvent_Continue", &UIGameOver::ButtonEvent_Continue)
      .Method("ButtonEvent_Main", &UIGameOver::ButtonEvent_Main)
      .Method("ButtonEvent_Rate", &UIGameOver::ButtonEvent_Rate)
      .Method("ButtonEvent_Share", &UIGameOver::ButtonEvent_Share)
      .Method("ButtonEvent_Rank", &UIGameOver::ButtonEvent_Rank);
}

void UIGameOver::Open(bool win, bool updateLevelIndex) {
  UIManager::CreatPlayerInfoItem(&transform());
  b_IsWin = win;
  Is_UpdateLevelIndex = updateLevelIndex;
  if (Root_Win) Root_Win->SetActive(win);
  if (Root_Lose) Root_Lose->SetActive(!win);
  if (win) {
    LevelConfig* level = GameManager::CurrentLevel();
    // Without a current level the label shows 0 and the payment runs with 0.
    const int money = level ? level->Money : 0;
    if (Label_Coin) Label_Coin->SetText(std::to_string(money));
    StartRoutine(PayCoins(money));
  }
  Common::PlaySoundEffect(win ? "Common:win" : "Common:fail");
}

engine::Routine UIGameOver::PayCoins(int money) {
  co_await engine::Seconds(0.5f);
  std::optional<engine::Vector3> from;
  // Read after the delay, so the coins start from where the label is at that moment; without a
  // label they are paid with no start position.
  if (Label_Coin) from = Label_Coin->transform().position();
  GameData::SetCoin(money, from);
  co_await engine::Seconds(1.0f);
}

void UIGameOver::SetTimeScale(bool open) {
  // Set before the window is looked up, so time stops or resumes even when no game-over window is
  // open.
  engine::Time::SetTimeScale(open ? 0.0f : 1.0f);
  UIManager* m = UIManager::Instance();
  UIGameOver* w = m ? m->GetOpenWindow<UIGameOver>(EUIName::GameOver) : nullptr;
  if (w && w->Btn_TimeScaleMask) w->Btn_TimeScaleMask->gameObject().SetActive(open);
}

void UIGameOver::ButtonEvent_ResetTimeScale() { SetTimeScale(false); }

void UIGameOver::ButtonEvent_Replay() {
  // The callback asks for the current level when it runs, not when the button is pressed.
  if (UIManager* m = UIManager::Instance())
    m->OpenWindow<UIPreloading>(EUIName::Preloading,
                                [](UIPreloading* w) { w->OpenLevel(GameManager::CurrentLevel()); });
  Common::PlaySoundEffect("Common:button");
  TUtility::Vibrate(1);
}

void UIGameOver::ButtonEvent_Continue() {
  // Passes no level, where Replay names the current one.
  if (UIManager* m = UIManager::Instance())
    m->OpenWindow<UIPreloading>(EUIName::Preloading, [](UIPreloading* w) { w->OpenLevel(nullptr); });
  Common::PlaySoundEffect("Common:button");
  TUtility::Vibrate(1);
}

void UIGameOver::ButtonEvent_Main() {
  // Closing first runs the cleanup in Close before the main menu is requested.
  Close();
  if (UIManager* m = UIManager::Instance()) m->ReturnMainMenu(nullptr);
  Common::PlaySoundEffect("Common:button");
  TUtility::Vibrate(1);
}

void UIGameOver::ButtonEvent_Rate() {
  Common::PlaySoundEffect("Common:button");
  BRISEL::BZNative::Instance().OpenURL(UIManager::kStorePage);
}

void UIGameOver::ButtonEvent_Share() {
  TUtility::Vibrate(1);
  Common::PlaySoundEffect("Common:button");
  UIManager::GameShare();
}

void UIGameOver::ButtonEvent_Rank() { Common::PlaySoundEffect("Common:button"); }

void UIGameOver::Close() {
  // Without this guard, a second close request would cancel the cross ads and report the level's
  // close again.
  if (IsClosing()) return;
  UIWindowBase::Close();
  UIManager::CancleCrossAds();
  QuillfenHelper::LevelClose();
}
