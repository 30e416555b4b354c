#pragma once
// The game-over window: a win panel that pays the level's coins with a flight, or a lose panel;
// it can stop the game's time behind a mask.
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "ui/UIWindowBase.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class UIGameOver : public UIWindowBase {
  NZ_COMPONENT(UIGameOver, UIWindowBase)

 public:
  engine::Ref<engine::Button> Btn_TimeScaleMask;
  engine::Ref<engine::SceneObject> Root_Win;
  engine::Ref<engine::SceneObject> Root_Lose;
  engine::Ref<engine::Text> Label_Coin;
  bool Is_UpdateLevelIndex = false;
  int m_CoinMultiply = 1;
  bool b_IsWin = false;

  void Open(bool win, bool updateLevelIndex);
  // Time scale 0 while open, else 1; the open game-over window shows its mask exactly while open.
  static void SetTimeScale(bool open);
  void ButtonEvent_ResetTimeScale();
  void ButtonEvent_Replay();
  void ButtonEvent_Continue();
  void ButtonEvent_Main();
  void ButtonEvent_Rate();
  void ButtonEvent_Share();
  void ButtonEvent_Rank();
  void Close() override;

 private:
  engine::Routine PayCoins(int money);
};
