/*
 * Picks the sprite an image shows and derives its layout sizes from it, dividing sprite pixels by
 * pixelsPerUnit to get canvas units. The filled rectangle is worked out apart from the sprite,
 * from the transform's rectangle and the fill settings alone.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

NZ_DEFINE_COMPONENT(Image) {
  t.Field("m_Sprite", &Image::sprite_)
      .Field("m_Type", &Image::type_)
      .Field("m_FillMethod", &Image::fillMethod_)
      .Field("m_FillOrigin", &Image::fillOrigin_)
      .Field("m_FillAmount", &Image::fillAmount_)
      .Field("m_FillClockwise", &Image::fillClockwise_)
      .Field("m_FillCenter", &Image::fillCenter_)
      .Field("m_PreserveAspect", &Image::preserveAspect_);
}

Sprite* Image::activeSprite() const {
  // The override wins while it is set; clearing it brings back the stored sprite, which is never
  // overwritten.
  if (Sprite* o = overrideSprite_.get()) return o;
  return sprite_.get();
}

void Image::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

float Image::pixelsPerUnit() const {
  float spritePpu = 100.0f;
  if (Sprite* s = activeSprite()) spritePpu = s->pixelsPerUnit();
  float reference = 100.0f;
  if (Canvas* c = canvas()) reference = c->referencePixelsPerUnit();
  // A sprite with 200 pixels per unit on a reference of 100 gives 2, so 64 pixels measure 32
  // units. With neither sprite nor canvas the defaults give 1, and a reference of 0 or less also
  // gives 1 instead of a division by zero.
  return reference > 0 ? spritePpu / reference : 1.0f;
}

void Image::SetNativeSize() {
  Sprite* s = activeSprite();
  RectTransform* rt = rectTransform();
  if (!s || !rt) return;
  float ppu = pixelsPerUnit();
  // Collapsed anchors make the size delta set below the full size, not an addition to a stretched
  // span.
  rt->SetAnchorMax(rt->anchorMin());
  rt->SetSizeDelta(Vector2(s->rect().width / ppu, s->rect().height / ppu));
}

Rect Image::filledRect() const {
  RectTransform* rt = rectTransform();
  Rect r = rt ? rt->rect() : Rect();
  if (type_ != Type::Filled) return r;
  if (fillMethod_ == FillMethod::Horizontal) {
    float w = r.width * fillAmount_;
    // Filling from the right keeps the right edge fixed: width 200 from x 0 at amount 0.25 shows
    // 50 units starting at 150.
    if (fillOrigin_ == static_cast<int>(OriginHorizontal::Right)) return Rect(r.xMax() - w, r.y, w, r.height);
    return Rect(r.x, r.y, w, r.height);
  }
  if (fillMethod_ == FillMethod::Vertical) {
    float h = r.height * fillAmount_;
    if (fillOrigin_ == static_cast<int>(OriginVertical::Top)) return Rect(r.x, r.yMax() - h, r.width, h);
    return Rect(r.x, r.y, r.width, h);
  }
  return r;
}

float Image::preferredWidth() const {
  Sprite* s = activeSprite();
  if (!s) return 0.0f;
  // Sliced and tiled images ask only for their left and right borders, since the middle can
  // stretch or repeat to any width.
  if (type_ == Type::Sliced || type_ == Type::Tiled) return (s->border().x + s->border().z) / pixelsPerUnit();
  return s->rect().width / pixelsPerUnit();
}

float Image::preferredHeight() const {
  Sprite* s = activeSprite();
  if (!s) return 0.0f;
  if (type_ == Type::Sliced || type_ == Type::Tiled) return (s->border().y + s->border().w) / pixelsPerUnit();
  return s->rect().height / pixelsPerUnit();
}

}  // namespace engine
