#pragma once
// A row or column of children with spacing. Along the main axis each child takes its preferred
// size (between min and preferred when space is short), spare space goes to flexible children
// (force expand makes every child flexible) or, with none, shifts the row by the alignment. Across
// it, a controlled child fills the inner size when flexible, else takes its preferred size.
// Children whose size is not controlled keep their size and are aligned in their slot.
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiChanges.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  NZ_COMPONENT(HorizontalOrVerticalLayoutGroup, LayoutGroup)

 public:
  float spacing() const { return spacing_; }
  void SetSpacing(float s) { UiChanges::Set(spacing_, s); }
  bool childForceExpandWidth() const { return forceExpandWidth_; }
  void SetChildForceExpandWidth(bool on) { UiChanges::Set(forceExpandWidth_, on); }
  bool childForceExpandHeight() const { return forceExpandHeight_; }
  void SetChildForceExpandHeight(bool on) { UiChanges::Set(forceExpandHeight_, on); }
  bool childControlWidth() const { return controlWidth_; }
  void SetChildControlWidth(bool on) { UiChanges::Set(controlWidth_, on); }
  bool childControlHeight() const { return controlHeight_; }
  void SetChildControlHeight(bool on) { UiChanges::Set(controlHeight_, on); }
  bool reverseArrangement() const { return reverse_; }
  void SetReverseArrangement(bool on) { UiChanges::Set(reverse_, on); }

  void CalculateLayoutInput(int axis, float& min, float& preferred, float& flexible) const override;

 protected:
  virtual bool isVertical() const = 0;
  void ArrangeChildren() override;

 private:
  void ChildSizes(const RectTransform& child, int axis, float& min, float& preferred, float& flexible) const;
  void SetChildrenAlongAxis(int axis);

  float spacing_ = 0.0f;
  bool forceExpandWidth_ = false;
  bool forceExpandHeight_ = false;
  bool controlWidth_ = false;
  bool controlHeight_ = false;
  bool reverse_ = false;
};

}  // namespace engine
