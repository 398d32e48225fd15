/*
 * Holds the settings that Rebuild turns into cell positions; the setters only store values, which
 * show at the next Rebuild.
 */
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

// Children in cells of one size, row by row (or column by column) from a start corner.
class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  // The direction filled first: Horizontal completes a row before starting the next, Vertical a
  // column.
  enum class Axis { Horizontal, Vertical };
  // constraintCount is read only by the two fixed modes; Flexible derives its count from the
  // rectangle.
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  GridLayoutGroup() = default;
  GridLayoutGroup(const GridLayoutGroup&) = default;

  const Vector2& cellSize() const { return cellSize_; }
  void SetCellSize(const Vector2& s) { cellSize_ = s; }
  const Vector2& spacing() const { return spacing_; }
  void SetSpacing(const Vector2& s) { spacing_ = s; }
  Corner startCorner() const { return startCorner_; }
  void SetStartCorner(Corner c) { startCorner_ = c; }
  Axis startAxis() const { return startAxis_; }
  void SetStartAxis(Axis a) { startAxis_ = a; }
  Constraint constraint() const { return constraint_; }
  void SetConstraint(Constraint c) { constraint_ = c; }
  int constraintCount() const { return constraintCount_; }
  // Kept at 1 or more because Rebuild divides by it.
  void SetConstraintCount(int n) { constraintCount_ = n < 1 ? 1 : n; }

  void Rebuild() override;

 private:
  Vector2 cellSize_{100, 100};
  Vector2 spacing_{0, 0};
  Corner startCorner_ = Corner::UpperLeft;
  Axis startAxis_ = Axis::Horizontal;
  Constraint constraint_ = Constraint::Flexible;
  int constraintCount_ = 2;
};

}  // namespace engine::ui
