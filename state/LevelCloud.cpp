/*
 * Moves the object along x each frame and wraps it round. Update does nothing unless Start found a
 * RectTransform. The position is kept in tempPosition and written back whole, so a move made
 * elsewhere is overwritten.
 */
#include "state/LevelCloud.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

NZ_DEFINE_COMPONENT(LevelCloud) {
  t.Field("speed", &LevelCloud::speed).Method("ResetSpeed", &LevelCloud::ResetSpeed);
}

void LevelCloud::ResetSpeed() { nowSpeed = static_cast<float>(speed.GetRandom()); }

void LevelCloud::Start() {
  rectTrans = dynamic_cast<engine::RectTransform*>(&transform());
  if (rectTrans) tempPosition = rectTrans->anchoredPosition();
  auto* image = GetComponent<engine::Image>();
  engine::Sprite* sprite = image ? image->sprite() : nullptr;
  textWidth = sprite ? static_cast<int>(sprite->textureSize().x) : 0;
  ResetSpeed();
}

void LevelCloud::Update() {
  engine::RectTransform* rt = rectTrans.get();
  if (!rt) return;
  const int half = engine::Screen::width() / 2;
  tempPosition.x += engine::Time::deltaTime() * nowSpeed;
  if (tempPosition.x >= static_cast<float>(half)) {
    // On a screen 1080 wide with a texture 200 wide, reaching 540 restarts the cloud at -740,
    // fully out of view when drawn at texture size around its right edge.
    tempPosition.x = static_cast<float>(-half - textWidth);
    ResetSpeed();
  }
  rt->SetAnchoredPosition(tempPosition);
}
