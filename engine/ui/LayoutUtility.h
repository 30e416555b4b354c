#pragma once
// The sizes an element asks of layout, per axis (0 horizontal, 1 vertical): a layout element's set
// values win; otherwise the largest of what its layout group and graphics report (0 without any).
// Preferred is never below min; flexible is 0 unless something asks for it.
namespace engine {

class RectTransform;

class LayoutUtility {
 public:
  static float GetMinSize(const RectTransform& rect, int axis);
  static float GetPreferredSize(const RectTransform& rect, int axis);
  static float GetFlexibleSize(const RectTransform& rect, int axis);
  // Whether the element takes part in its parent's layout (active, not ignoring layout).
  static bool TakesPartInLayout(const RectTransform& rect);
};

}  // namespace engine
