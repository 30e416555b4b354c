/*
 * Sets the font face and the translated string on a text component. RefreshText handles the font
 * and then hands over to SetConfigToText, which can also be called alone to leave the font as it
 * is.
 */
#include "ui/LocalizationText.h"

#include "state/LocalizationSetting.h"

namespace UI::Localization {

NZ_DEFINE_COMPONENT(LocalizationText) {
  t.Field("m_Text", &LocalizationText::m_Text)
      .Field("m_Localization", &LocalizationText::m_Localization)
      .Field("UpdateFont", &LocalizationText::UpdateFont)
      .Method("RefreshText", &LocalizationText::RefreshText)
      .Method("SetConfigToText", &LocalizationText::SetConfigToText);
}

void LocalizationText::RefreshText() {
  engine::Text* text = m_Text.get();
  if (!text) return;
  if (UpdateFont) {
    // Texts name their face without the resource folder; a missing table gives no face.
    std::string face;
    if (LocalizationSetting* setting = LocalizationSetting::Instance()) {
      const std::string& font = setting->LocalizationFont();
      // Keeps what follows the last slash, so "Fonts/Main" gives "Main". Without a slash the
      // search returns npos, adding 1 wraps to 0, and the whole name is kept.
      face = font.substr(font.find_last_of('/') + 1);
    }
    if (text->font() != face) text->SetFont(face);
  }
  SetConfigToText();
}

void LocalizationText::SetConfigToText() {
  engine::Text* text = m_Text.get();
  LocalizatoinConfig* config = m_Localization.get();
  // Without a text asset the label keeps the string it already shows.
  if (text && config) text->SetText(config->GetTranslation());
}

}  // namespace UI::Localization
