/*
 * Resizes the object's rectangle from the minimum or preferred size that LayoutUtility reports,
 * and does nothing on an object without a RectTransform.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

NZ_DEFINE_COMPONENT(ContentSizeFitter) {
  t.Field("m_HorizontalFit", &ContentSizeFitter::horizontalFit_).Field("m_VerticalFit", &ContentSizeFitter::verticalFit_);
}

bool ContentSizeFitter::SetLayout() {
  auto* rt = SceneObject::As<RectTransform>(&transform());
  if (!rt) return false;
  Vector2 before = rt->sizeDelta();
  // Width is applied before the vertical size is asked for, so a height that depends on the width
  // is measured against the new one.
  for (int axis = 0; axis < 2; ++axis) {
    FitMode m = axis == 0 ? horizontalFit_ : verticalFit_;
    if (m == FitMode::Unconstrained) continue;
    float size = m == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis) : LayoutUtility::GetPreferredSize(*rt, axis);
    rt->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
  }
  Vector2 after = rt->sizeDelta();
  // An exact compare: any difference in sizeDelta, however small, counts as a change.
  return before.x != after.x || before.y != after.y;
}

}  // namespace engine
