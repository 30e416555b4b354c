#pragma once
// Lays children out in cells of cellSize with spacing, filling rows (or columns, by startAxis) from
// the start corner. The count of columns (or rows) is fixed by the constraint, or as many as fit.
#include "engine/core/Vector2.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiChanges.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
  NZ_COMPONENT(GridLayoutGroup, LayoutGroup)

 public:
  enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

  Vector2 cellSize() const { return cellSize_; }
  void SetCellSize(const Vector2& s) { UiChanges::Set(cellSize_, s); }
  Vector2 spacing() const { return spacing_; }
  void SetSpacing(const Vector2& s) { UiChanges::Set(spacing_, s); }
  Corner startCorner() const { return startCorner_; }
  void SetStartCorner(Corner c) { UiChanges::Set(startCorner_, c); }
  Axis startAxis() const { return startAxis_; }
  void SetStartAxis(Axis a) { UiChanges::Set(startAxis_, a); }
  Constraint constraint() const { return constraint_; }
  void SetConstraint(Constraint c) { UiChanges::Set(constraint_, c); }
  int constraintCount() const { return constraintCount_; }
  void SetConstraintCount(int n) { UiChanges::Set(constraintCount_, n < 1 ? 1 : n); }

  void CalculateLayoutInput(int axis, float& min, float& preferred, float& flexible) const override;

 protected:
  void ArrangeChildren() override;

 private:
  Vector2 cellSize_{100.0f, 100.0f};
  Vector2 spacing_;
  Corner startCorner_ = Corner::UpperLeft;
  Axis startAxis_ = Axis::Horizontal;
  Constraint constraint_ = Constraint::Flexible;
  int constraintCount_ = 2;
};

}  // namespace engine
