/*
 * Common base of the layout groups: it collects the children that take part, runs the subclass's
 * ArrangeChildren and reports whether a child's rectangle changed. Subclasses work with offsets
 * from the left and top edges, which GetStartOffset supplies and SetChildAlongAxis turns into
 * anchors, size and position.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

NZ_DEFINE_ABSTRACT_COMPONENT(LayoutGroup) {
  t.Field("m_Padding", &LayoutGroup::padding_).Field("m_ChildAlignment", &LayoutGroup::childAlignment_);
}

RectTransform* LayoutGroup::rectTransform() const { return SceneObject::As<RectTransform>(&transform()); }

std::vector<RectTransform*> LayoutGroup::rectChildren() const {
  std::vector<RectTransform*> out;
  for (Transform* c : transform().children())
    if (auto* rc = SceneObject::As<RectTransform>(c); rc && LayoutUtility::TakesPartInLayout(*rc)) out.push_back(rc);
  return out;
}

namespace {
struct Snapshot {
  Vector2 amin, amax, pos, size;
};
Snapshot Take(const RectTransform& r) { return {r.anchorMin(), r.anchorMax(), r.anchoredPosition(), r.sizeDelta()}; }
// Exact comparison, so even the smallest shift counts as a change.
bool Same(const Vector2& a, const Vector2& b) { return a.x == b.x && a.y == b.y; }
}  // namespace

bool LayoutGroup::SetLayout() {
  // ArrangeChildren implementations use the rectangle without a null test and rely on this check.
  if (!rectTransform()) return false;
  auto children = rectChildren();
  std::vector<Snapshot> before;
  before.reserve(children.size());
  for (auto* c : children) before.push_back(Take(*c));
  ArrangeChildren();
  for (std::size_t i = 0; i < children.size(); ++i) {
    Snapshot now = Take(*children[i]);
    if (!Same(now.amin, before[i].amin) || !Same(now.amax, before[i].amax) || !Same(now.pos, before[i].pos) ||
        !Same(now.size, before[i].size))
      return true;
  }
  return false;
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) const {
  // A negative size keeps the child's current one. It is read before the anchors move, because the
  // rectangle depends on them.
  if (size < 0) size = child.rect().size()[axis];
  Vector2 amin = child.anchorMin(), amax = child.anchorMax();
  // Top-left anchoring: x from the left edge, y from the top edge.
  amin[axis] = amax[axis] = axis == 0 ? 0.0f : 1.0f;
  child.SetAnchors(amin, amax);
  Vector2 sd = child.sizeDelta();
  sd[axis] = size;
  child.SetSizeDelta(sd);
  Vector2 ap = child.anchoredPosition();
  // The anchored position is that of the pivot: pos 10, size 100 and pivot 0.5 give x = 60.
  // Vertically the same input gives -60, as y grows upwards from the top anchor.
  ap[axis] = axis == 0 ? pos + size * child.pivot().x : -pos - size * (1.0f - child.pivot().y);
  child.SetAnchoredPosition(ap);
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
  if (axis == 0) return AnchorFractionX(childAlignment_);
  // Flipped so that 0 means the top, matching offsets that grow downwards.
  return 1.0f - AnchorFractionY(childAlignment_);
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
  RectTransform* rt = rectTransform();
  float required = requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
  float available = rt ? rt->rect().size()[axis] : 0.0f;
  // With 300 available, 200 required and left padding 10, centring starts at 10 + 50 = 60. The
  // surplus may be negative; centred content then spills over both sides equally.
  float surplus = available - required;
  return static_cast<float>(axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

}  // namespace engine
