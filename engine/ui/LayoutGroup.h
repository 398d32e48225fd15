#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTransform.h"

namespace engine::ui {

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

// Places the active children of its rectangle. Layout runs once a frame after the updates (and
// before the event system hit-tests), so children moved by code settle a frame later; Rebuild
// places them at once.
class LayoutGroup : public Component {
 public:
  LayoutGroup() = default;
  LayoutGroup(const LayoutGroup&) = default;

  const Padding& padding() const { return padding_; }
  void SetPadding(const Padding& p) { padding_ = p; }
  TextAnchor childAlignment() const { return alignment_; }
  void SetChildAlignment(TextAnchor a) { alignment_ = a; }

  virtual void Rebuild() = 0;
  // Every active layout group, outer ones first.
  static void RebuildAll();
  // Forgets every group (a new runtime starts empty).
  static void Reset();

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
  std::vector<UiTransform*> LayoutChildren() const;
  // Puts a child's rectangle at (x, y) from the top-left corner of this rectangle, y downward.
  static void Place(UiTransform& child, float x, float y, const Vector2& size);
  // 0, 0.5 or 1 for the alignment's column and row (row 0 is the top).
  float alignX() const;
  float alignY() const;

 private:
  Padding padding_;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
};

}  // namespace engine::ui
