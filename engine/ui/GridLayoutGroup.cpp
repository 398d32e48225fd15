/*
 * Works out a column and row count, aligns the resulting block inside the padding and places each
 * child in its cell. The fixed constraints give one count directly; otherwise the room along the
 * start axis decides it, and the other follows from the number of children.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

void GridLayoutGroup::Rebuild() {
  const auto* self = dynamic_cast<const UiTransform*>(&transform());
  if (!self) return;
  const std::vector<UiTransform*> children = LayoutChildren();
  const int n = static_cast<int>(children.size());
  if (n == 0) return;
  const Rect& r = self->rect();
  const Padding& pad = padding();
  const Vector2 inner(r.width - pad.left - pad.right, r.height - pad.top - pad.bottom);
  // n cells need only n - 1 gaps, so one gap is added to the room: 320 wide with cells of 100 and
  // gaps of 10 gives 330 / 110 = 3. The small term absorbs rounding, and at least one cell is
  // kept.
  auto fits = [&](float room, float cell, float gap) {
    return std::max(1, static_cast<int>(std::floor((room + gap + 0.001f) / (cell + gap))));
  };
  int cols = 1, rows = 1;
  if (constraint_ == Constraint::FixedColumnCount) {
    cols = constraintCount_;
    // Integer division rounded up: 7 children in 3 columns give 9 / 3 = 3 rows.
    rows = (n + cols - 1) / cols;
  } else if (constraint_ == Constraint::FixedRowCount) {
    rows = constraintCount_;
    cols = (n + rows - 1) / rows;
  } else if (startAxis_ == Axis::Horizontal) {
    cols = fits(inner.x, cellSize_.x, spacing_.x);
    rows = (n + cols - 1) / cols;
  } else {
    rows = fits(inner.y, cellSize_.y, spacing_.y);
    cols = (n + rows - 1) / rows;
  }
  // The block actually used, aligned inside the padding.
  const int usedCols = startAxis_ == Axis::Horizontal ? std::min(cols, n) : cols;
  const int usedRows = startAxis_ == Axis::Horizontal ? rows : std::min(rows, n);
  const Vector2 used(usedCols * cellSize_.x + (usedCols - 1) * spacing_.x,
                     usedRows * cellSize_.y + (usedRows - 1) * spacing_.y);
  const float startX = pad.left + (inner.x - used.x) * alignX();
  const float startY = pad.top + (inner.y - used.y) * alignY();
  const bool flipX = startCorner_ == Corner::UpperRight || startCorner_ == Corner::LowerRight;
  const bool flipY = startCorner_ == Corner::LowerLeft || startCorner_ == Corner::LowerRight;
  for (int i = 0; i < n; ++i) {
    int col = startAxis_ == Axis::Horizontal ? i % cols : i / rows;
    int row = startAxis_ == Axis::Horizontal ? i / cols : i % rows;
    // Mirrors inside the used block: with 3 columns, the first child goes to column 2.
    if (flipX) col = usedCols - 1 - col;
    if (flipY) row = usedRows - 1 - row;
    Place(*children[i], startX + col * (cellSize_.x + spacing_.x), startY + row * (cellSize_.y + spacing_.y),
          cellSize_);
  }
}

}  // namespace engine::ui
