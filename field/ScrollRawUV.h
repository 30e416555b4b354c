#pragma once
// Scrolls the texture of a raw image: its shown rectangle moves by Speed texture units a second.
#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

namespace engine {
class RawImage;
}

class ScrollRawUV : public engine::Behaviour {
  NZ_COMPONENT(ScrollRawUV, engine::Behaviour)

 public:
  engine::Vector2 Speed{0.0f, 0.0f};
  engine::Ref<engine::RawImage> m_Raw;
  engine::Rect m_Rect;

  void Start() override;
  void Update() override;
};
