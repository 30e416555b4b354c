#pragma once
// Clips the graphics below it (and its own) to its rectangle, shrunk by padding; nested masks
// intersect. Clipped-away points take no pointer hits.
#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector4.h"
#include "engine/ui/UiChanges.h"

namespace engine {

class Transform;

class RectMask2D : public Behaviour {
  NZ_COMPONENT(RectMask2D, Behaviour)

 public:
  // Left, bottom, right, top, in the mask's local units.
  Vector4 padding() const { return padding_; }
  void SetPadding(const Vector4& p) { UiChanges::Set(padding_, p); }

  // The clip rectangle in the mask's local space.
  Rect paddedLocalRect() const;
  // The clip rectangle in the root canvas's local space (axis-aligned bounds).
  Rect canvasRect() const;

  // The nearest active and enabled mask on the object or above it.
  static RectMask2D* FindNearest(const Transform& from);

 private:
  Vector4 padding_;
};

}  // namespace engine
