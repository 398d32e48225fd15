#pragma once

namespace engine::ui {

// A component that wants to know when its entity's UI rectangle changes size (its own size
// delta or anchors, or a parent's size it stretches with). Called on the enabled listeners of an
// active entity, after the new size can be read; not for the size a rectangle is created with.
class RectSizeListener {
 public:
  virtual ~RectSizeListener() = default;
  virtual void OnRectSizeChanged() = 0;
};

}  // namespace engine::ui
