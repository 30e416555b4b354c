/*
 * Measures and places children in a single line. ChildSizes gives the min, preferred and flexible
 * size of a child, CalculateLayoutInput combines them into totals, and SetChildrenAlongAxis shares
 * the rectangle's real size out by those totals. Measuring and placing both rely on ChildSizes, so
 * a change there affects the two alike. ArrangeChildren settles the width before the height.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/core/Mathf.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

NZ_DEFINE_ABSTRACT_COMPONENT(HorizontalOrVerticalLayoutGroup) {
  t.Field("m_Spacing", &HorizontalOrVerticalLayoutGroup::spacing_)
      .Field("m_ChildForceExpandWidth", &HorizontalOrVerticalLayoutGroup::forceExpandWidth_)
      .Field("m_ChildForceExpandHeight", &HorizontalOrVerticalLayoutGroup::forceExpandHeight_)
      .Field("m_ChildControlWidth", &HorizontalOrVerticalLayoutGroup::controlWidth_)
      .Field("m_ChildControlHeight", &HorizontalOrVerticalLayoutGroup::controlHeight_)
      .Field("m_ReverseArrangement", &HorizontalOrVerticalLayoutGroup::reverse_);
}

void HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, int axis, float& min, float& preferred,
                                                 float& flexible) const {
  bool control = axis == 0 ? controlWidth_ : controlHeight_;
  bool expand = axis == 0 ? forceExpandWidth_ : forceExpandHeight_;
  if (control) {
    min = LayoutUtility::GetMinSize(child, axis);
    preferred = LayoutUtility::GetPreferredSize(child, axis);
    flexible = LayoutUtility::GetFlexibleSize(child, axis);
  } else {
    // A child that is not controlled reports its current size as both min and preferred, so lack
    // of space never shrinks its slot.
    min = preferred = child.rect().size()[axis];
    flexible = 0;
  }
  // Force expand only raises the weight to 1: a child that already has 2 keeps it and gets twice
  // the share of its neighbours.
  if (expand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInput(int axis, float& totalMin, float& totalPreferred,
                                                           float& totalFlexible) const {
  float pad = static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
  // True when the axis runs across the line: a column asked about width (axis 0) gives true, a row
  // asked about width gives false.
  bool alongOther = isVertical() != (axis == 1);
  totalMin = totalPreferred = pad;
  totalFlexible = 0;
  auto children = rectChildren();
  for (auto* c : children) {
    float mn, pr, fl;
    ChildSizes(*c, axis, mn, pr, fl);
    if (alongOther) {
      totalMin = std::max(mn + pad, totalMin);
      totalPreferred = std::max(pr + pad, totalPreferred);
      totalFlexible = std::max(fl, totalFlexible);
    } else {
      totalMin += mn + spacing_;
      totalPreferred += pr + spacing_;
      totalFlexible += fl;
    }
  }
  // Every child added a spacing, but there is none after the last: sizes 50 and 70 with spacing 10
  // add up to 140, corrected to 130.
  if (!alongOther && !children.empty()) {
    totalMin -= spacing_;
    totalPreferred -= spacing_;
  }
  totalPreferred = std::max(totalMin, totalPreferred);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
  RectTransform* rt = rectTransform();
  float size = rt->rect().size()[axis];
  bool control = axis == 0 ? controlWidth_ : controlHeight_;
  float alignment = GetAlignmentOnAxis(axis);
  bool alongOther = isVertical() != (axis == 1);
  auto children = rectChildren();
  // The vector is a local copy, so this changes the placing order and not the hierarchy.
  if (reverse_) std::reverse(children.begin(), children.end());
  float pad = static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());

  if (alongOther) {
    float inner = size - pad;
    for (auto* c : children) {
      float mn, pr, fl;
      ChildSizes(*c, axis, mn, pr, fl);
      // A flexible child's upper bound is the full size, which lets it fill inner; others stop at
      // preferred. With inner 180, min 50 and preferred 120 the result is 120, or 180 when
      // flexible; with inner 30 it stays at 50. The inner max keeps the bounds in order, as
      // std::clamp requires.
      float required = std::clamp(inner, mn, std::max(mn, fl > 0 ? size : pr));
      float start = GetStartOffset(axis, required);
      if (control) {
        SetChildAlongAxis(*c, axis, start, required);
      } else {
        float offsetInCell = (required - c->rect().size()[axis]) * alignment;
        SetChildAlongAxis(*c, axis, start + offsetInCell);
      }
    }
    return;
  }

  float totalMin, totalPreferred, totalFlexible;
  CalculateLayoutInput(axis, totalMin, totalPreferred, totalFlexible);
  float pos = static_cast<float>(axis == 0 ? padding_.left : padding_.top);
  float flexMultiplier = 0;
  float surplus = size - totalPreferred;
  if (surplus > 0) {
    // Without flexible children the whole run is shifted. GetStartOffset adds the padding itself,
    // so it is taken out of the total first. Otherwise a surplus of 100 over a total weight of 2
    // gives 50 per unit.
    if (totalFlexible == 0)
      pos = GetStartOffset(axis, totalPreferred - pad);
    else
      flexMultiplier = surplus / totalFlexible;
  }
  float minMaxLerp = 0;
  // Shrinks all children by the same fraction: size 150 between totals of 100 and 200 gives 0.5,
  // so a child with min 40 and preferred 80 gets 60. Below the total min the fraction stays 0 and
  // the children overflow. Equal totals are skipped to avoid dividing by zero.
  if (totalMin != totalPreferred) minMaxLerp = Mathf::Clamp01((size - totalMin) / (totalPreferred - totalMin));
  for (auto* c : children) {
    float mn, pr, fl;
    ChildSizes(*c, axis, mn, pr, fl);
    float childSize = Mathf::Lerp(mn, pr, minMaxLerp) + fl * flexMultiplier;
    if (control) {
      SetChildAlongAxis(*c, axis, pos, childSize);
    } else {
      float offsetInCell = (childSize - c->rect().size()[axis]) * alignment;
      SetChildAlongAxis(*c, axis, pos + offsetInCell);
    }
    // Advances by the slot and not by the child's own size, so an uncontrolled child still
    // occupies its whole share.
    pos += childSize + spacing_;
  }
}

void HorizontalOrVerticalLayoutGroup::ArrangeChildren() {
  SetChildrenAlongAxis(0);
  SetChildrenAlongAxis(1);
}

}  // namespace engine
