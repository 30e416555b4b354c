/*
 * Reads the sizes from the components on the element's own object at each call, keeping no
 * results. Query() does the work for the three getters: layout elements come first, and groups and
 * graphics are asked only when none of them gives a value.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
enum class Kind { Min, Preferred, Flexible };

float Query(const RectTransform& rect, int axis, Kind kind) {
  const SceneObject& o = rect.gameObject();
  float own = -1.0f;
  // Returning true goes on to the next element and false ends the search, so the first set value
  // wins.
  o.ForEachComponent<LayoutElement>([&](LayoutElement& e) {
    if (!e.isActiveAndEnabled()) return true;
    float v = kind == Kind::Min         ? (axis == 0 ? e.minWidth() : e.minHeight())
              : kind == Kind::Preferred ? (axis == 0 ? e.preferredWidth() : e.preferredHeight())
                                        : (axis == 0 ? e.flexibleWidth() : e.flexibleHeight());
    // A negative value means not set; 0 is a set value and hides what groups and graphics report.
    if (v < 0) return true;
    own = v;
    return false;
  });
  if (own >= 0) return own;
  float best = 0.0f;
  o.ForEachComponent<LayoutGroup>([&](LayoutGroup& g) {
    if (!g.isActiveAndEnabled()) return;
    float mn = 0, pr = 0, fl = 0;
    g.CalculateLayoutInput(axis, mn, pr, fl);
    best = std::max(best, kind == Kind::Min ? mn : kind == Kind::Preferred ? pr : fl);
  });
  // Graphics are not asked for a flexible size, so that kind rests on the groups alone here.
  if (kind != Kind::Flexible) {
    o.ForEachComponent<Graphic>([&](Graphic& g) {
      if (!g.isActiveAndEnabled()) return;
      float v = kind == Kind::Min ? (axis == 0 ? g.minWidth() : g.minHeight())
                                  : (axis == 0 ? g.preferredWidth() : g.preferredHeight());
      best = std::max(best, v);
    });
  }
  return best;
}
}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) { return Query(rect, axis, Kind::Min); }

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
  // With min 50 and preferred 30 the result is 50.
  return std::max(Query(rect, axis, Kind::Min), Query(rect, axis, Kind::Preferred));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) { return Query(rect, axis, Kind::Flexible); }

bool LayoutUtility::TakesPartInLayout(const RectTransform& rect) {
  const SceneObject& o = rect.gameObject();
  if (!o.activeInHierarchy()) return false;
  bool takesPart = true;
  o.ForEachComponent<LayoutElement>([&](LayoutElement& e) {
    // One active element that ignores layout settles it; a disabled one has no say.
    if (e.isActiveAndEnabled() && e.ignoreLayout()) takesPart = false;
    return takesPart;
  });
  return takesPart;
}

}  // namespace engine
