#pragma once
// The identity and play-time window of one market: a real-name page, an account write-off page
// and a play-time-limit page. Closing it always opens the main menu.
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "ui/UIWindowBase.h"

namespace engine {
class Button;
class InputField;
class Text;
}  // namespace engine

class UICertification : public UIWindowBase {
  NZ_COMPONENT(UICertification, UIWindowBase)

 public:
  enum class EType : int { RealName = 0, Logout = 1, Timeout = 2 };

  engine::Ref<engine::SceneObject> Root_RealName;
  engine::Ref<engine::SceneObject> Root_Logout;
  engine::Ref<engine::SceneObject> Root_Timeout;
  engine::Ref<engine::Button> Btn_Close;
  engine::Ref<engine::Text> Label_Title;
  engine::Ref<engine::InputField> Input_Name;
  engine::Ref<engine::InputField> Input_Identity;

  void Open(EType openType);
  void Close() override;
  void ButtonEvent_Close();
  void ButtonEvent_SureIdentity();
  void ButtonEvent_SureLogout();
  void ButtonEvent_Timeout();
};
