#pragma once
// The main menu: a start page with the currency bar, the level title and buttons to play, share,
// open the leaderboard and open the settings. It opens on the identity-service paths only.
#include "engine/core/Ref.h"
#include "ui/UIWindowBase.h"

namespace engine {
class Button;
class RectTransform;
class Text;
}  // namespace engine

class UIMainMenu : public UIWindowBase {
  NZ_COMPONENT(UIMainMenu, UIWindowBase)

 public:
  // The latest main menu; none once it is gone.
  static UIMainMenu* Instance();
  // The verification form is offered once per program run.
  static bool& ShowCertification();

  engine::Ref<engine::RectTransform> Root_PlayerInfo;
  engine::Ref<engine::Button> Btn_Debug;
  engine::Ref<engine::Button> Btn_OppoMore;
  engine::Ref<engine::Text> Label_Level;

  void Awake() override;
  void Start() override;

  void ActivePlayerInfo(bool active);
  void ButtonEvent_Setting();
  void ButtonEvent_StartGame();
  void ButtonEvent_Share();
  void ButtonEvent_GameCenter();
  void ButtonEvent_OppoMore();
  // Wipes every saved preference; only in a build with the debug tools.
  void ButtonEvent_GM_ClearData();
  void ButtonEvent_Debug();
  void Close() override;
};
