#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/Signal.h"
#include "engine/ui/UiTransform.h"

namespace engine::ui {

// A 0..1 position with a handle of relative size; dragging the handle moves it. A scroll view
// drives it and follows it. Value-changed fires only on a real change.
class Scrollbar : public Selectable, public BeginDragHandler, public DragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Scrollbar() = default;
  Scrollbar(const Scrollbar& other);

  float value() const { return value_; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float size() const { return size_; }
  void SetSize(float s);
  // 0 or 1: continuous; otherwise the value snaps to that many steps.
  int numberOfSteps() const { return steps_; }
  void SetNumberOfSteps(int n);
  Direction direction() const { return direction_; }
  void SetDirection(Direction d);
  UiTransform* handleRect() const { return handle_.Get(); }
  void SetHandleRect(UiTransform* r);
  Signal<float>& onValueChanged() { return onValueChanged_; }

  void OnBeginDrag(PointerData& data) override;
  void OnDrag(PointerData& data) override;

 protected:
  void OnCreate() override;

 private:
  void Set(float v, bool notify);
  void UpdateVisuals();
  int axis() const { return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1; }
  bool reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }

  float value_ = 0;
  float size_ = 0.2f;
  int steps_ = 0;
  Direction direction_ = Direction::LeftToRight;
  Ref<UiTransform> handle_;
  Signal<float> onValueChanged_;
  float dragStartValue_ = 0;
  Vector2 dragStartPoint_{0, 0};
};

}  // namespace engine::ui
