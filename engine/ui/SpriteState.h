#pragma once
// The sprites of a selectable's sprite-swap transition, per state (none keeps the image's sprite).
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace engine {

struct SpriteState {
  Ref<Sprite> highlightedSprite;
  Ref<Sprite> pressedSprite;
  Ref<Sprite> selectedSprite;
  Ref<Sprite> disabledSprite;
};

}  // namespace engine
