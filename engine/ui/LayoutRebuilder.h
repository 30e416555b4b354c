#pragma once
// The layout pass over one subtree: every active fitter and layout group, deepest first (on one
// object the fitter before the group), repeated until nothing moves (at most four rounds), so
// sizes that flow both ways settle deterministically.
#include <vector>

namespace engine {

class RectTransform;
class Selectable;

class LayoutRebuilder {
 public:
  // False when the last round still moved something (the layout has not settled). With
  // `selectables`, also lists the controls on the active objects of the subtree, in hierarchy
  // order, from the same walk (the pass changes no object's activity or components).
  static bool Rebuild(RectTransform& root, std::vector<Selectable*>* selectables = nullptr);
  static void ForceRebuildLayoutImmediate(RectTransform& root) { Rebuild(root); }
};

}  // namespace engine
