#pragma once
// Gives an interface image the picture of the current language when it starts: Chinese for
// Chinese and simplified Chinese, its own picture for traditional Chinese, English otherwise; a
// language without a picture shows the English one.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace UI::Localization {

class LocalizationSprite : public engine::Behaviour {
  NZ_COMPONENT(LocalizationSprite, engine::Behaviour)

 public:
  // A picture for one language (kept for authored data; the choice above does not use it).
  struct LocalSprite {
    engine::SystemLanguage systemLanguage = engine::SystemLanguage::Chinese;
    engine::Ref<engine::Sprite> sprite;
  };

  engine::Ref<engine::Image> m_Image;
  bool m_IsSetNativeSize = false;
  engine::Ref<engine::Sprite> m_EnglishSprite;
  engine::Ref<engine::Sprite> m_ChineseSprite;
  engine::Ref<engine::Sprite> m_ChineseTraditionalSprite;

  void Start() override;
  // Picks up the image on this object.
  void Reset();
};

}  // namespace UI::Localization
