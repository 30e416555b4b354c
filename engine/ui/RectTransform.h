#pragma once
// The transform of an interface element: a rectangle placed by anchors inside its parent's rectangle.
//
// Layout model (all in the parent's local units):
//  - the parent rectangle is the parent's `rect()` (zero-sized when the parent is a plain transform);
//  - the anchor box spans anchorMin..anchorMax as fractions of the parent rectangle;
//  - own size = anchor box size + sizeDelta; `rect()` is that size placed around the pivot;
//  - the local position's x/y is the point of the anchor box at the pivot's fractions, plus
//    anchoredPosition. z is free.
// anchoredPosition is the stored truth: when the parent rectangle or the anchors change, the local
// position follows. Writing the local or world position moves anchoredPosition instead.
#include <array>
#include <cstdint>

#include "engine/core/Rect.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/ui/UiChanges.h"

namespace engine {

class RectTransform : public Transform {
  NZ_COMPONENT(RectTransform, Transform)

 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

  RectTransform() { tracksTree_ = true; }

  Vector2 anchorMin() const { return anchorMin_; }
  void SetAnchorMin(const Vector2& v);
  Vector2 anchorMax() const { return anchorMax_; }
  void SetAnchorMax(const Vector2& v);
  void SetAnchors(const Vector2& min, const Vector2& max);
  Vector2 pivot() const { return pivot_; }
  void SetPivot(const Vector2& v);
  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(const Vector2& v);
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(const Vector2& v);
  // Edges of the rectangle relative to the anchor box's corners.
  Vector2 offsetMin() const;
  void SetOffsetMin(const Vector2& v);
  Vector2 offsetMax() const;
  void SetOffsetMax(const Vector2& v);

  // The rectangle in local space, relative to the pivot.
  Rect rect() const;
  // rect() given the parent's rectangle size (zero under a plain transform): a walk down the
  // hierarchy works each rectangle out once instead of climbing to the root for every one.
  Rect RectForParentSize(const Vector2& parentSize) const;
  // Corners in local / world space: bottom-left, top-left, top-right, bottom-right.
  void GetLocalCorners(std::array<Vector3, 4>& corners) const;
  void GetWorldCorners(std::array<Vector3, 4>& corners) const;
  // The same with the rectangle already known (`own` is rect()).
  void GetWorldCorners(const Rect& own, std::array<Vector3, 4>& corners) const;
  std::array<Vector3, 4> worldCorners() const;

  // Size along one axis with the current anchors (sizeDelta adjusted for the anchor box).
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors the rectangle to one edge of the parent, `inset` from it, with `size` along that axis.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  // The parent's rect transform, or null under a plain transform (or at the root).
  RectTransform* parentRect() const;
  // InverseTransformPoint with the inverse matrix kept until the world pose changes: hit tests
  // and clip rectangles map many points through the same few rectangles.
  Vector3 WorldToLocalPoint(const Vector3& world) const;

  void OnFieldsCopied() override;
  void Awake() override;

 protected:
  void OnLocalChanged() override;
  void OnTreeChanged() override { UiChanges::Note(); }

 private:
  static void LocalCorners(const Rect& r, std::array<Vector3, 4>& corners);
  // The point of the parent rectangle that anchoredPosition is measured from.
  Vector2 AnchorReference() const;
  void EnsureTracked() const;
  // Notes a change of place (not of size) for layout and hit tests.
  void NoteMoved() const;
  void ApplyPosition();
  void DeriveAnchored();
  void AfterRectChange();
  void OnParentRectChanged();
  void Snapshot();
  std::uint64_t ParentId() const;

  // Declared fields.
  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 anchoredPosition_{0.0f, 0.0f};
  Vector2 sizeDelta_{100.0f, 100.0f};
  Vector2 pivot_{0.5f, 0.5f};

  // Change tracking: the parent and local position last seen, to tell a re-parent that keeps the
  // local values from one that keeps the world pose.
  mutable bool tracked_ = false;
  bool applying_ = false;
  mutable std::uint64_t lastParentId_ = 0;
  mutable float lastLocalX_ = 0.0f, lastLocalY_ = 0.0f;
  mutable Rect lastRect_{-50.0f, -50.0f, 100.0f, 100.0f};
  // The world-to-local matrix and the change stamp it was worked out at (0: never).
  mutable Matrix4x4 worldToLocal_;
  mutable std::uint64_t worldToLocalStamp_ = 0;
  // The rectangle and the layout change count it was worked out at (0: never). Everything it
  // reads (sizes, anchors and pivots up the tree, the tree itself) moves that count.
  mutable Rect rect_;
  mutable std::uint64_t rectCounted_ = 0;
};

}  // namespace engine
