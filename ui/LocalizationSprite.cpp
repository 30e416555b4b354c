/*
 * Reads the language from the settings asset once, in Start, and puts the matching sprite on the
 * image. Reset fills the image reference from the same object, and without an image Start changes
 * nothing.
 */
#include "ui/LocalizationSprite.h"

#include "base/SettingReader.h"
#include "engine/core/SceneObject.h"

namespace UI::Localization {

NZ_DEFINE_COMPONENT(LocalizationSprite) {
  t.Field("m_Image", &LocalizationSprite::m_Image)
      .Field("m_IsSetNativeSize", &LocalizationSprite::m_IsSetNativeSize)
      .Field("m_EnglishSprite", &LocalizationSprite::m_EnglishSprite)
      .Field("m_ChineseSprite", &LocalizationSprite::m_ChineseSprite)
      .Field("m_ChineseTraditionalSprite", &LocalizationSprite::m_ChineseTraditionalSprite);
}

void LocalizationSprite::Start() {
  engine::Image* image = m_Image.get();
  if (!image) return;
  switch (BRISEL::SettingReader::Asset()->Language) {
    case engine::SystemLanguage::Chinese:
    case engine::SystemLanguage::ChineseSimplified:
      image->SetSprite(m_ChineseSprite.get());
      break;
    case engine::SystemLanguage::ChineseTraditional:
      image->SetSprite(m_ChineseTraditionalSprite.get());
      break;
    default:
      image->SetSprite(m_EnglishSprite.get());
      break;
  }
  // The test reads the image back after the choice, so one line covers an unassigned sprite of
  // either Chinese kind.
  if (!image->sprite()) image->SetSprite(m_EnglishSprite.get());
  // The size comes last because it has to follow the sprite finally chosen, the English fallback
  // included.
  if (m_IsSetNativeSize) image->SetNativeSize();
}

void LocalizationSprite::Reset() { m_Image = GetComponent<engine::Image>(); }

}  // namespace UI::Localization
