/*
 * Declares a control whose value, bounds and direction together decide where its fill and handle
 * sit. Both the public setters and the pointer handlers end in the private Set, so clamping and
 * change detection live in one place. The fill and the handle are optional, and each is held by a
 * Ref that is looked up on use.
 */
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/Signal.h"
#include "engine/ui/UiTransform.h"

namespace engine::ui {

// A value between min and max (whole numbers optional), shown by a fill and a handle and set by
// pressing or dragging along the slider. Value-changed fires only on a real change.
class Slider : public Selectable, public InitializeDragHandler, public DragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Slider() = default;
  Slider(const Slider& other);

  float value() const { return value_; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  // The position between the bounds as 0..1, or 0 when they are equal.
  float normalizedValue() const;
  void SetNormalizedValue(float v);
  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  // Changing a bound can change the value too, and then value-changed fires.
  void SetMinValue(float v);
  void SetMaxValue(float v);
  bool wholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool on);
  Direction direction() const { return direction_; }
  void SetDirection(Direction d);
  Signal<float>& onValueChanged() { return onValueChanged_; }

  UiTransform* fillRect() const { return fill_.Get(); }
  void SetFillRect(UiTransform* r);
  UiTransform* handleRect() const { return handle_.Get(); }
  void SetHandleRect(UiTransform* r);

  void OnPointerDown(PointerData& data) override;
  void OnInitializeDrag(PointerData& data) override;
  void OnDrag(PointerData& data) override;

 protected:
  void OnCreate() override;

 private:
  float Clamp(float v) const;
  // Redraws even when the value stays the same; notify only decides whether listeners hear of a
  // change.
  void Set(float v, bool notify);
  void UpdateVisuals();
  void SetFromPointer(const PointerData& data);
  // Index into a Vector2: 0 is x, 1 is y.
  int axis() const { return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1; }
  bool reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }

  float value_ = 0;
  float min_ = 0;
  float max_ = 1;
  bool wholeNumbers_ = false;
  Direction direction_ = Direction::LeftToRight;
  Signal<float> onValueChanged_;
  Ref<UiTransform> fill_;
  Ref<UiTransform> handle_;
};

}  // namespace engine::ui
