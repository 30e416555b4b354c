#pragma once
// Sizes its own rectangle to what its content asks for (min or preferred size, per axis), with the
// current anchors; the pivot stays put, so a top pivot grows downwards.
#include "engine/core/Component.h"
#include "engine/ui/UiChanges.h"

namespace engine {

class ContentSizeFitter : public Behaviour {
  NZ_COMPONENT(ContentSizeFitter, Behaviour)

 public:
  enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

  FitMode horizontalFit() const { return horizontalFit_; }
  void SetHorizontalFit(FitMode m) { UiChanges::Set(horizontalFit_, m); }
  FitMode verticalFit() const { return verticalFit_; }
  void SetVerticalFit(FitMode m) { UiChanges::Set(verticalFit_, m); }

  // Applies the fit; true when the size changed.
  bool SetLayout();

 private:
  FitMode horizontalFit_ = FitMode::Unconstrained;
  FitMode verticalFit_ = FitMode::Unconstrained;
};

}  // namespace engine
