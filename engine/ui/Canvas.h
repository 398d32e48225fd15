#pragma once

#include "engine/core/Component.h"

namespace engine::ui {

class UiTransform;

// A screen-overlay surface for graphics. A root canvas covers the screen: its rectangle is the
// screen divided by the scale factor of its ScreenScaler (1 without one), so its world units are
// screen pixels with the origin at the bottom left. Canvases draw and take the pointer in sort
// order (higher on top); a nested canvas keeps its parent's order unless it overrides sorting.
class Canvas : public Component {
 public:
  Canvas() = default;
  Canvas(const Canvas& other);

  int sortOrder() const { return sortOrder_; }
  void SetSortOrder(int order);
  bool overrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool on);
  // The camera handed to pointer events of this canvas (opaque; null for a screen overlay).
  const void* eventCamera() const { return eventCamera_; }
  void SetEventCamera(const void* camera) { eventCamera_ = camera; }

  // No enabled canvas above it.
  bool isRoot() const;
  // True for a root canvas or one that overrides sorting: it orders its own graphics.
  bool sortsItself() const { return overrideSorting_ || isRoot(); }
  float scaleFactor() const;

  // Fits this root canvas to the current screen size.
  void Refresh();
  // Fits every root canvas (the event system runs this before it hit-tests).
  static void RefreshAll();

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  int sortOrder_ = 0;
  bool overrideSorting_ = false;
  const void* eventCamera_ = nullptr;
};

}  // namespace engine::ui
