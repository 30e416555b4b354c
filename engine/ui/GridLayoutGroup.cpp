/*
 * Measures the grid for its parent and places the children in equal cells. Both halves turn the
 * constraint into column and row counts; a flexible grid counts how many cells fit when arranging,
 * but asks for a roughly square width when measuring. The flexible height request reads the
 * rectangle's current width, so the width must be settled before the vertical request means
 * anything. Positions go out through the base class's GetStartOffset and SetChildAlongAxis.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

NZ_DEFINE_COMPONENT(GridLayoutGroup) {
  t.Field("m_CellSize", &GridLayoutGroup::cellSize_)
      .Field("m_Spacing", &GridLayoutGroup::spacing_)
      .Field("m_StartCorner", &GridLayoutGroup::startCorner_)
      .Field("m_StartAxis", &GridLayoutGroup::startAxis_)
      .Field("m_Constraint", &GridLayoutGroup::constraint_)
      .Field("m_ConstraintCount", &GridLayoutGroup::constraintCount_);
}

namespace {
// Division rounded up: 7 children in rows of 3 give (7 + 2) / 3 = 3 rows. A divisor of 0 or less
// returns a instead of dividing.
int CeilDiv(int a, int b) { return b <= 0 ? a : (a + b - 1) / b; }

// How many cells of `cell` with `spacing` fit in `space`.
int Fit(float space, float cell, float spacing) {
  if (cell + spacing <= 0) return INT_MAX;
  // n cells need only n - 1 gaps, so one spacing is added before dividing: space 320, cell 100 and
  // spacing 10 give 330 / 110 = 3. The 0.001 keeps an exact fit from losing a cell to float
  // rounding, and the result is at least 1 because callers divide by it.
  return std::max(1, static_cast<int>(std::floor((space + spacing + 0.001f) / (cell + spacing))));
}
}  // namespace

void GridLayoutGroup::CalculateLayoutInput(int axis, float& min, float& preferred, float& flexible) const {
  int count = static_cast<int>(rectChildren().size());
  flexible = 0;
  if (axis == 0) {
    int minCols = 1, prefCols = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
      minCols = prefCols = constraintCount_;
    } else if (constraint_ == Constraint::FixedRowCount) {
      minCols = prefCols = CeilDiv(count, constraintCount_);
    } else {
      minCols = 1;
      // Aims at a square block: 10 children have a root of about 3.16, so 4 columns are preferred.
      prefCols = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    float pad = static_cast<float>(padding_.horizontal());
    // Takes back the gap after the last column: 3 columns of 100 with spacing 10 and padding 20
    // need 20 + 330 - 10 = 340.
    min = pad + (cellSize_.x + spacing_.x) * static_cast<float>(minCols) - spacing_.x;
    preferred = pad + (cellSize_.x + spacing_.x) * static_cast<float>(prefCols) - spacing_.x;
    return;
  }
  int rows = 1;
  if (constraint_ == Constraint::FixedColumnCount) {
    rows = CeilDiv(count, constraintCount_);
  } else if (constraint_ == Constraint::FixedRowCount) {
    rows = constraintCount_;
  } else {
    RectTransform* rt = rectTransform();
    float width = rt ? rt->rect().width : 0.0f;
    int cols = Fit(width - static_cast<float>(padding_.horizontal()), cellSize_.x, spacing_.x);
    rows = CeilDiv(count, cols);
  }
  float pad = static_cast<float>(padding_.vertical());
  min = preferred = pad + (cellSize_.y + spacing_.y) * static_cast<float>(rows) - spacing_.y;
}

void GridLayoutGroup::ArrangeChildren() {
  RectTransform* rt = rectTransform();
  auto children = rectChildren();
  int count = static_cast<int>(children.size());
  if (count == 0) return;
  Rect r = rt->rect();
  int cellsX = 1, cellsY = 1;
  if (constraint_ == Constraint::FixedColumnCount) {
    cellsX = constraintCount_;
    if (count > cellsX) cellsY = CeilDiv(count, cellsX);
  } else if (constraint_ == Constraint::FixedRowCount) {
    cellsY = constraintCount_;
    if (count > cellsY) cellsX = CeilDiv(count, cellsY);
  } else {
    cellsX = Fit(r.width - static_cast<float>(padding_.horizontal()), cellSize_.x, spacing_.x);
    cellsY = Fit(r.height - static_cast<float>(padding_.vertical()), cellSize_.y, spacing_.y);
  }
  // The corner's value holds right in its low bit and lower in the next one, so LowerLeft (2)
  // gives cornerX 0 and cornerY 1. Renumbering the enum would break this.
  int cornerX = static_cast<int>(startCorner_) % 2;
  int cornerY = static_cast<int>(startCorner_) / 2;
  int perMain, actualX, actualY;
  if (startAxis_ == Axis::Horizontal) {
    // perMain is where a line wraps; actualX and actualY are the cells used, so that alignment
    // acts on the filled block. With room for 3 columns and 4 rows, 5 children use 3 by 2.
    perMain = std::max(1, cellsX);
    actualX = std::clamp(cellsX, 1, count);
    actualY = std::clamp(cellsY, 1, CeilDiv(count, perMain));
  } else {
    perMain = std::max(1, cellsY);
    actualY = std::clamp(cellsY, 1, count);
    actualX = std::clamp(cellsX, 1, CeilDiv(count, perMain));
  }
  float needX = static_cast<float>(actualX) * cellSize_.x + static_cast<float>(actualX - 1) * spacing_.x;
  float needY = static_cast<float>(actualY) * cellSize_.y + static_cast<float>(actualY - 1) * spacing_.y;
  float startX = GetStartOffset(0, needX), startY = GetStartOffset(1, needY);
  for (int i = 0; i < count; ++i) {
    int px, py;
    if (startAxis_ == Axis::Horizontal) {
      px = i % perMain;
      py = i / perMain;
    } else {
      px = i / perMain;
      py = i % perMain;
    }
    // Mirrors the index for a right or lower start: in 3 columns, index 0 lands in column 2.
    if (cornerX == 1) px = actualX - 1 - px;
    if (cornerY == 1) py = actualY - 1 - py;
    RectTransform& c = *children[static_cast<std::size_t>(i)];
    SetChildAlongAxis(c, 0, startX + (cellSize_.x + spacing_.x) * static_cast<float>(px), cellSize_.x);
    SetChildAlongAxis(c, 1, startY + (cellSize_.y + spacing_.y) * static_cast<float>(py), cellSize_.y);
  }
}

}  // namespace engine
