#pragma once
// Base of everything drawn on a canvas: a colour, whether it takes pointer hits, and the tint that
// selectable transitions put on top of the colour (runtime only, instant: headless runs are exact).
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/ui/UiDrawKind.h"
#include "engine/ui/UiChanges.h"

namespace engine {

class Camera;
class Canvas;
class RectTransform;

class Graphic : public Behaviour {
  NZ_COMPONENT(Graphic, Behaviour)

 public:
  Color color() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on) { UiChanges::Set(raycastTarget_, on); }

  Color tintColor() const { return tint_; }
  // Transitions and fades; the change is applied at once.
  void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha);
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

  RectTransform* rectTransform() const;
  // The nearest active and enabled canvas above (or on) this object.
  Canvas* canvas() const;

  // True when the pointer at this screen point falls on the graphic's rectangle and every raycast
  // filter on it and its ancestors lets it through. Masks and groups are the event system's part.
  virtual bool Raycast(const Vector2& screenPoint, Camera* eventCamera) const;

  virtual UiDrawKind drawKind() const { return UiDrawKind::Custom; }
  // A custom graphic's geometry: points in its rectangle's local space and triangles over them
  // (index triples), drawn in its colour. False: nothing to draw.
  virtual bool PopulateMesh(std::vector<Vector3>& vertices, std::vector<int>& triangles) const {
    (void)vertices;
    (void)triangles;
    return false;
  }
  // Sizes for layout groups and fitters; -1 means "no opinion".
  virtual float minWidth() const { return 0.0f; }
  virtual float minHeight() const { return 0.0f; }
  virtual float preferredWidth() const { return -1.0f; }
  virtual float preferredHeight() const { return -1.0f; }
  virtual void SetNativeSize() {}

 protected:
  Color color_ = Color::white;
  bool raycastTarget_ = true;
  Color tint_ = Color::white;
};

}  // namespace engine
