#pragma once
// The layout pass over one subtree: every active fitter and layout group, deepest first (on one
// object the fitter before the group), repeated until nothing moves (at most four rounds), so
// sizes that flow both ways settle deterministically.
namespace engine {

class RectTransform;

class LayoutRebuilder {
 public:
  // False when the last round still moved something (the layout has not settled).
  static bool Rebuild(RectTransform& root);
  static void ForceRebuildLayoutImmediate(RectTransform& root) { Rebuild(root); }
};

}  // namespace engine
