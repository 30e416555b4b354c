/*
 * Start looks the image up once, and Update then shifts its rectangle every frame, doing nothing
 * if no image was found.
 */
#include "field/ScrollRawUV.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RawImage.h"

NZ_DEFINE_COMPONENT(ScrollRawUV) { t.Field("Speed", &ScrollRawUV::Speed); }

void ScrollRawUV::Start() { m_Raw = GetComponent<engine::RawImage>(); }

void ScrollRawUV::Update() {
  engine::RawImage* raw = m_Raw.get();
  if (!raw) return;
  const float dt = engine::Time::deltaTime();
  // Read back from the image each frame, so a size or offset set elsewhere is kept and only moved
  // on.
  m_Rect = raw->uvRect();
  m_Rect.x += Speed.x * dt;
  m_Rect.y += Speed.y * dt;
  raw->SetUVRect(m_Rect);
}
