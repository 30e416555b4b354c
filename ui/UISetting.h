#pragma once
// The settings window: the sound, music and vibration switches, the privacy button that reopens
// the consent dialog at its switches page, the publisher's links, and the identity buttons of one
// market. Which blocks show depends on the edition the game is built as.
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "state/GameSetting.h"
#include "ui/UIWindowBase.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class ButtonOnOff;

class UISetting : public UIWindowBase {
  NZ_COMPONENT(UISetting, UIWindowBase)

 public:
  engine::Ref<engine::SceneObject> Root_Arvo;
  engine::Ref<engine::SceneObject> Root_ContactUsCN;
  engine::Ref<engine::SceneObject> Root_Pellin;
  engine::Ref<ButtonOnOff> OnOff_Audio;
  engine::Ref<ButtonOnOff> OnOff_BGM;
  // Its parent object is the switch's row.
  engine::Ref<ButtonOnOff> OnOff_Vibrate;
  engine::Ref<engine::Button> Btn_Privacy;
  engine::Ref<engine::Button> Btn_Certification;
  engine::Ref<engine::Button> Btn_LogOut;
  engine::Ref<engine::Text> Label_ButtonCertification;

  void Start() override;
  // Shows the blocks of an edition.
  void ApplyEdition(GameSetting::PlatformVersion edition);

  void ButtonEvent_Close();
  void ButtonEvent_Privacy();
  void ButtonEvent_Certification();
  void ButtonEvent_Logout();
  void ButtonEvent_Agreement();
  // Opens a web address given by the button's binding; anything but http or https stays closed.
  void ButtonEvent_URL(const std::string& url);
  void Close() override;
};
