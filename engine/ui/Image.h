#pragma once
// A sprite drawn in the rectangle, tinted by the colour: simple, nine-sliced, tiled or filled (a
// fraction of it shown, along an axis or radially from an origin).
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiChanges.h"

namespace engine {

class Image : public Graphic {
  NZ_COMPONENT(Image, Graphic)

 public:
  enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
  enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
  // fillOrigin values for the linear fills.
  enum class OriginHorizontal { Left = 0, Right = 1 };
  enum class OriginVertical { Bottom = 0, Top = 1 };

  Sprite* sprite() const { return sprite_.get(); }
  void SetSprite(Sprite* s) { UiChanges::Set(sprite_, Ref<Sprite>(s)); }
  // Shown instead of the sprite while set (sprite-swap transitions).
  Sprite* overrideSprite() const { return overrideSprite_.get(); }
  void SetOverrideSprite(Sprite* s) { UiChanges::Set(overrideSprite_, Ref<Sprite>(s)); }
  Sprite* activeSprite() const;

  Type type() const { return type_; }
  void SetType(Type t) { UiChanges::Set(type_, t); }
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m) { fillMethod_ = m; }
  int fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int o) { fillOrigin_ = o; }
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool on) { fillClockwise_ = on; }
  bool fillCenter() const { return fillCenter_; }
  void SetFillCenter(bool on) { fillCenter_ = on; }
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool on) { preserveAspect_ = on; }

  // Sprite pixels per canvas unit: the sprite's pixels per unit over the canvas's reference.
  float pixelsPerUnit() const;
  // Sizes the rectangle to the sprite's pixel size in canvas units (anchors collapse to anchorMin).
  void SetNativeSize() override;
  // The part of the local rectangle a horizontal or vertical fill shows; the whole rectangle for
  // other types and methods.
  Rect filledRect() const;

  UiDrawKind drawKind() const override { return UiDrawKind::Image; }
  float preferredWidth() const override;
  float preferredHeight() const override;

 private:
  Ref<Sprite> sprite_;
  Ref<Sprite> overrideSprite_;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  int fillOrigin_ = 0;
  float fillAmount_ = 1.0f;
  bool fillClockwise_ = true;
  bool fillCenter_ = true;
  bool preserveAspect_ = false;
};

}  // namespace engine
