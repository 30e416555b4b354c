/*
 * Reads the language from the settings asset once, in Start, and hands one of two sprites to the
 * sprite renderer. Reset fills the renderer reference from the same object, and without a renderer
 * Start returns before it reads the settings.
 */
#include "ui/LocalizationSpriteRenderer.h"

#include "base/SettingReader.h"
#include "engine/core/SceneObject.h"

namespace UI::Localization {

NZ_DEFINE_COMPONENT(LocalizationSpriteRenderer) {
  t.Field("m_Renderer", &LocalizationSpriteRenderer::m_Renderer)
      .Field("m_EnglishSprite", &LocalizationSpriteRenderer::m_EnglishSprite)
      .Field("m_ChineseSprite", &LocalizationSpriteRenderer::m_ChineseSprite);
}

void LocalizationSpriteRenderer::Start() {
  engine::SpriteRenderer* renderer = m_Renderer.get();
  if (!renderer) return;
  const engine::SystemLanguage lang = BRISEL::SettingReader::Asset()->Language;
  // The traditional value counts as Chinese here because this component has no separate sprite for
  // it.
  const bool chinese = lang == engine::SystemLanguage::Chinese || lang == engine::SystemLanguage::ChineseSimplified ||
                       lang == engine::SystemLanguage::ChineseTraditional;
  renderer->SetSprite(chinese ? m_ChineseSprite.get() : m_EnglishSprite.get());
}

void LocalizationSpriteRenderer::Reset() { m_Renderer = GetComponent<engine::SpriteRenderer>(); }

}  // namespace UI::Localization
