#pragma once
// Base of the layout groups: places (and, when asked, sizes) the active children of its rectangle
// inside the padding, aligned by childAlignment. Children are anchored to the group's top-left
// corner. Run by the layout pass (LayoutRebuilder), deepest first.
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/TextAnchor.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/UiChanges.h"

namespace engine {

class RectTransform;

class LayoutGroup : public Behaviour {
  NZ_COMPONENT(LayoutGroup, Behaviour)

 public:
  const RectOffset& padding() const { return padding_; }
  void SetPadding(const RectOffset& p) { UiChanges::Set(padding_, p); }
  TextAnchor childAlignment() const { return childAlignment_; }
  void SetChildAlignment(TextAnchor a) { UiChanges::Set(childAlignment_, a); }

  // Sizes this group asks for along an axis (0 horizontal, 1 vertical).
  virtual void CalculateLayoutInput(int axis, float& min, float& preferred, float& flexible) const = 0;
  // Places the children; true when any of them moved or changed size.
  bool SetLayout();

  RectTransform* rectTransform() const;
  std::vector<RectTransform*> rectChildren() const;

 protected:
  virtual void ArrangeChildren() = 0;
  // Puts a child at `pos` from the group's left (axis 0) or top (axis 1) edge; size < 0 keeps the
  // child's current size.
  void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size = -1.0f) const;
  // Where content of this size starts along an axis, after padding and alignment.
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
  float GetAlignmentOnAxis(int axis) const;

  RectOffset padding_;
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;
};

}  // namespace engine
