#pragma once
// A message with an OK button, or a floating message without one that fades away. At most one
// message box carries the floating messages; a new message restarts its fade.
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "ui/UIWindowBase.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class UIMessageBox : public UIWindowBase {
  NZ_COMPONENT(UIMessageBox, UIWindowBase)

 public:
  engine::Ref<engine::Image> Im_mask;
  engine::Ref<engine::Button> Btn_Sure;
  engine::Ref<engine::Text> Text_Info;
  engine::Ref<engine::Text> Text_Btn;
  engine::RoutineHandle Co_FloatClose;

  // An empty button text takes the localised "1016"; none leaves the button's label empty.
  void Open(const std::string& infoTxt, std::optional<std::string> btnTxt);
  void OpenFloat(const std::string& infoTxt);
  static void CreatFloat(const std::string& infoTxt);
  void ButtonEvent_OK();
  void Close() override;

 private:
  engine::Routine FloatClose();
};
