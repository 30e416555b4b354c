/*
 * Works out the mask's clip rectangle, first in its own space and then in the root canvas's, and
 * finds the mask nearest to a transform.
 */
#include "engine/ui/RectMask2D.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

NZ_DEFINE_COMPONENT(RectMask2D) { t.Field("m_Padding", &RectMask2D::padding_); }

Rect RectMask2D::paddedLocalRect() const {
  auto* rt = SceneObject::As<RectTransform>(&transform());
  if (!rt) return Rect();
  Rect r = rt->rect();
  // Padding (10, 5, 20, 5) on a 100 by 50 rectangle from 0, 0 leaves x 10 to 80 and y 5 to 45.
  return Rect::MinMaxRect(r.xMin() + padding_.x, r.yMin() + padding_.y, r.xMax() - padding_.z,
                          r.yMax() - padding_.w);
}

Rect RectMask2D::canvasRect() const {
  Rect local = paddedLocalRect();
  Canvas* c = GetComponentInParent<Canvas>();
  RectTransform* root = c ? c->rootCanvas()->rectTransform() : nullptr;
  Vector3 pts[4] = {{local.xMin(), local.yMin(), 0}, {local.xMin(), local.yMax(), 0},
                    {local.xMax(), local.yMax(), 0}, {local.xMax(), local.yMin(), 0}};
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  for (int i = 0; i < 4; ++i) {
    // All four corners are needed because a rotated mask's extremes can lie at any of them;
    // without a canvas they stay in world space.
    Vector3 w = transform().TransformPoint(pts[i]);
    Vector3 p = root ? root->InverseTransformPoint(w) : w;
    // The first corner starts the bounds, so the zeros above never count as a point.
    x0 = i == 0 ? p.x : std::min(x0, p.x);
    y0 = i == 0 ? p.y : std::min(y0, p.y);
    x1 = i == 0 ? p.x : std::max(x1, p.x);
    y1 = i == 0 ? p.y : std::max(y1, p.y);
  }
  return Rect::MinMaxRect(x0, y0, x1, y1);
}

RectMask2D* RectMask2D::FindNearest(const Transform& from) {
  for (const Transform* t = &from; t; t = t->parent())
    for (auto* m : t->gameObject().GetComponents<RectMask2D>())
      if (m->isActiveAndEnabled()) return m;
  return nullptr;
}

}  // namespace engine
