/*
 * Start adds a listener to the control that uiType names, and the listener asks Voice::GetVoice at
 * each event, so a changed sound setting applies at once.
 */
#include "ui/ButtonSoundEffect.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "services/Common.h"
#include "services/Voice.h"

NZ_DEFINE_COMPONENT(ButtonSoundEffect) {
  t.Field("uiType", &ButtonSoundEffect::uiType).Field("MusicType", &ButtonSoundEffect::MusicType);
}

void ButtonSoundEffect::Start() {
  // The listeners hold a Ref and test it at each event, because the control can outlive this
  // component.
  engine::Ref<ButtonSoundEffect> self(this);
  if (uiType == UiType::Toggle) {
    if (auto* toggle = GetComponent<engine::Toggle>()) {
      toggle->onValueChanged().AddListener([self](bool on) {
        // A toggle going off stays silent, so switching between two toggles of a group sounds
        // once.
        if (ButtonSoundEffect* s = self.get(); s && on && Voice::GetVoice()) s->Play();
      });
    }
  } else if (uiType == UiType::Button) {
    if (auto* button = GetComponent<engine::Button>()) {
      button->onClick().AddListener([self] {
        if (ButtonSoundEffect* s = self.get(); s && Voice::GetVoice()) s->Play();
      });
    }
  }
}

void ButtonSoundEffect::Play() {
  if (MusicType == ButtonType::Nomal) Common::PlaySoundEffect("Common:button");
}
