#pragma once
// A short text that shows and fades with its animation's default clip, then closes itself.
#include <string>

#include "engine/core/Ref.h"
#include "ui/UIWindowBase.h"

namespace engine {
class Animation;
class Text;
}  // namespace engine

class UIFloatingTips : public UIWindowBase {
  NZ_COMPONENT(UIFloatingTips, UIWindowBase)

 public:
  engine::Ref<engine::Animation> m_Animation;
  engine::Ref<engine::Text> Label_Info;

  // Shows the text and closes after the length of the default clip.
  void Open(const std::string& txt);
  void Close() override;
};
