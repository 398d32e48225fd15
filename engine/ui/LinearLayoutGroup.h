#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

// Children one after another along an axis with spacing, each keeping its own size unless the
// group controls the size across the axis (then it fills the padded width or height).
class LinearLayoutGroup : public LayoutGroup {
 public:
  float spacing() const { return spacing_; }
  void SetSpacing(float s) { spacing_ = s; }
  bool controlChildSizeAcross() const { return controlAcross_; }
  void SetControlChildSizeAcross(bool on) { controlAcross_ = on; }
  void Rebuild() override;

 protected:
  explicit LinearLayoutGroup(int axis) : axis_(axis) {}
  LinearLayoutGroup(const LinearLayoutGroup&) = default;

 private:
  int axis_;  // 0 horizontal, 1 vertical
  float spacing_ = 0;
  bool controlAcross_ = false;
};

// Top to bottom.
class VerticalLayoutGroup : public LinearLayoutGroup {
 public:
  VerticalLayoutGroup() : LinearLayoutGroup(1) {}
  VerticalLayoutGroup(const VerticalLayoutGroup&) = default;
};

// Left to right.
class HorizontalLayoutGroup : public LinearLayoutGroup {
 public:
  HorizontalLayoutGroup() : LinearLayoutGroup(0) {}
  HorizontalLayoutGroup(const HorizontalLayoutGroup&) = default;
};

}  // namespace engine::ui
