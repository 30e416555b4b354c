#pragma once
// Shows a localised text on an interface text: the text asset's version for the current language,
// in the current language's font. Localises once, when it is created.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "state/LocalizatoinConfig.h"

namespace UI::Localization {

class LocalizationText : public engine::Behaviour {
  NZ_COMPONENT(LocalizationText, engine::Behaviour)

 public:
  engine::Ref<engine::Text> m_Text;
  engine::Ref<LocalizatoinConfig> m_Localization;
  bool UpdateFont = true;

  void Awake() override { RefreshText(); }
  // The font (when UpdateFont) and the text.
  void RefreshText();
  // The text only.
  void SetConfigToText();
};

}  // namespace UI::Localization
