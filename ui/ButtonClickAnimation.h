#pragma once
// Plays a click clip on the button's own animation when an interactable button is clicked.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/IPointerClickHandler.h"

namespace engine {
class Animation;
class Button;
}  // namespace engine

class ButtonClickAnimation : public engine::Behaviour, public engine::IPointerClickHandler {
  NZ_COMPONENT(ButtonClickAnimation, engine::Behaviour)

 public:
  engine::Ref<engine::Button> m_Button;
  engine::Ref<engine::Animation> m_Animation;
  std::string ClipName = "UIBtn_Click_ScaleBounce";

  void Start() override;
  void OnPointerClick(engine::PointerEventData& eventData) override;
};
