/*
 * Gives interface graphics their tint changes, their lookup of rectangle and canvas, and their hit
 * test.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/IRaycastFilter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiComponentKinds.h"

namespace engine {

NZ_DEFINE_ABSTRACT_COMPONENT(Graphic) {
  t.Field("m_Color", &Graphic::color_).Field("m_RaycastTarget", &Graphic::raycastTarget_);
}

void Graphic::CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha) {
  (void)duration;
  (void)ignoreTimeScale;
  float a = tint_.a;
  tint_ = target;
  // Keeps the tint's present alpha, so one set through CrossFadeAlpha survives: alpha 0.5 with an
  // opaque target stays 0.5.
  if (!useAlpha) tint_.a = a;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
  (void)duration;
  (void)ignoreTimeScale;
  tint_.a = alpha;
}

RectTransform* Graphic::rectTransform() const { return SceneObject::As<RectTransform>(&transform()); }

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(); }

// The point must lie in this rectangle and pass each enabled filter on this object and its
// ancestors; one refusal is enough. raycastTarget is not consulted here.
bool Graphic::Raycast(const Vector2& screenPoint, Camera* eventCamera) const {
  RectTransform* rt = rectTransform();
  if (!rt || !RectTransformUtility::RectangleContainsScreenPoint(*rt, screenPoint, eventCamera)) return false;
  for (Transform* t = &transform(); t; t = t->parent()) {
    // The kind flags let objects without filters be passed over without casting each of their
    // components.
    if (!(UiComponentKinds::Of(t->gameObject()) & UiComponentKinds::kFilters)) continue;
    for (auto& c : t->gameObject().components()) {
      auto* filter = SceneObject::As<IRaycastFilter>(c.get());
      if (filter && c->isActiveAndEnabled() && !filter->IsRaycastLocationValid(screenPoint, eventCamera)) return false;
    }
  }
  return true;
}

}  // namespace engine
