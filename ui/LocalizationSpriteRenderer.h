#pragma once
// Gives a world sprite the picture of the current language when it starts: the Chinese one for
// every Chinese (traditional included), the English one otherwise.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace UI::Localization {

class LocalizationSpriteRenderer : public engine::Behaviour {
  NZ_COMPONENT(LocalizationSpriteRenderer, engine::Behaviour)

 public:
  // A picture for one language (kept for authored data; the choice above does not use it).
  struct LocalSprite {
    engine::SystemLanguage systemLanguage = engine::SystemLanguage::Chinese;
    engine::Ref<engine::Sprite> sprite;
  };

  engine::Ref<engine::SpriteRenderer> m_Renderer;
  engine::Ref<engine::Sprite> m_EnglishSprite;
  engine::Ref<engine::Sprite> m_ChineseSprite;

  void Start() override;
  // Picks up the renderer on this object.
  void Reset();
};

}  // namespace UI::Localization
