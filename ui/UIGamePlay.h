#pragma once
// The in-play screen, shown while the player cleans a level. For now: showing it unblocks play
// input and hiding it blocks it, it holds the booster panel, and it pays the stars the level
// manager reports (stored once per level, coins for the second, diamonds for the third, the next
// level unlocked by the first). Meters, joystick and buttons join with the windows.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "ui/UIWindowBase.h"

class GamePlayProps;

class UIGamePlay : public UIWindowBase {
  NZ_COMPONENT(UIGamePlay, UIWindowBase)

 public:
  // Never cleared: after the window is destroyed it reads as none.
  static UIGamePlay* Instance();

  engine::Ref<GamePlayProps> Props;

  // Marks the current level cleared and advances the unlocked level index.
  static void UpdateLevelIndex();
  void OnGetStar(int star);

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void Close() override;

 private:
  void Unsubscribe();
  engine::EventToken starToken_ = 0;
  engine::Ref<engine::Object> starSource_;
};
