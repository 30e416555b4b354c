#pragma once
// Keeps a text key beside an interface text for authoring; it does nothing while the game runs.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace UI::Localization {

class LocalizationStore : public engine::Behaviour {
  NZ_COMPONENT(LocalizationStore, engine::Behaviour)

 public:
  engine::Ref<engine::Text> m_Text;
  std::string m_key;

  // Picks up the text on this object.
  void Reset();
};

}  // namespace UI::Localization
