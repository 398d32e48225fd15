/*
 * Keeps a value between two bounds, shows it through the anchors of a fill and a handle, and sets
 * it from the pointer. Presses and drags become a 0..1 position in SetFromPointer, then a value in
 * SetNormalizedValue, and end in Set, which stores, redraws and notifies. Setters for the bounds
 * and for whole numbers pass the current value through the same path, so it is adjusted at once.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/ui/UiGeometry.h"

namespace engine::ui {

Slider::Slider(const Slider& other)
    : Selectable(other),
      value_(other.value_),
      min_(other.min_),
      max_(other.max_),
      wholeNumbers_(other.wholeNumbers_),
      direction_(other.direction_),
      fill_(other.fill_),
      handle_(other.handle_) {}

float Slider::Clamp(float v) const {
  if (!std::isfinite(v)) v = min_;
  // The bounds may be given in reverse, while std::clamp needs the lower one first.
  v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
  if (wholeNumbers_) v = std::round(v);
  return v;
}

void Slider::Set(float v, bool notify) {
  const float c = Clamp(v);
  if (c == value_) {
    // An unchanged value can still need redrawing because its normalized position depends on the
    // bounds: with value 5 and min 0, raising max from 10 to 20 moves the handle from 0.5 to 0.25.
    UpdateVisuals();
    return;
  }
  value_ = c;
  UpdateVisuals();
  if (notify) onValueChanged_.Invoke(value_);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const {
  // Equal bounds would divide by zero.
  if (max_ == min_) return 0;
  // Also works with reversed bounds: min 10, max 0 and value 2.5 give -7.5 / -10 = 0.75.
  return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}
void Slider::SetNormalizedValue(float v) { SetValue(min_ + (max_ - min_) * std::clamp(v, 0.0f, 1.0f)); }

void Slider::SetMinValue(float v) {
  min_ = v;
  SetValue(value_);
}
void Slider::SetMaxValue(float v) {
  max_ = v;
  SetValue(value_);
}
void Slider::SetWholeNumbers(bool on) {
  wholeNumbers_ = on;
  SetValue(value_);
}
void Slider::SetDirection(Direction d) {
  direction_ = d;
  UpdateVisuals();
}
void Slider::SetFillRect(UiTransform* r) {
  fill_ = r;
  UpdateVisuals();
}
void Slider::SetHandleRect(UiTransform* r) {
  handle_ = r;
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const float n = normalizedValue();
  const int a = axis();
  if (UiTransform* f = fill_.Get()) {
    Vector2 lo(0, 0), hi(1, 1);
    // The fill grows from the end where the value is lowest: at 0.3 it spans 0 to 0.3, or 0.7 to 1
    // when reversed.
    if (reversed())
      lo[a] = 1 - n;
    else
      hi[a] = n;
    if (lo != f->anchorMin() || hi != f->anchorMax()) f->SetAnchors(lo, hi);
  }
  if (UiTransform* h = handle_.Get()) {
    Vector2 lo(0, 0), hi(1, 1);
    // Both anchors meet at one point on the slider's axis, so they place the handle without giving
    // it a length.
    lo[a] = hi[a] = reversed() ? 1 - n : n;
    if (lo != h->anchorMin() || hi != h->anchorMax()) h->SetAnchors(lo, hi);
  }
}

void Slider::SetFromPointer(const PointerData& data) {
  // The area the handle (or fill) moves in; the slider's own rectangle without either.
  const UiTransform* area = nullptr;
  if (const UiTransform* h = handle_.Get()) area = h->uiParent();
  if (!area)
    if (const UiTransform* f = fill_.Get()) area = f->uiParent();
  if (!area) area = dynamic_cast<const UiTransform*>(&transform());
  if (!area) return;
  Vector2 local;
  if (!ScreenPointToLocalPoint(*area, data.position, data.camera, local)) return;
  const Rect& r = area->rect();
  const int a = axis();
  const float length = r.size()[a];
  if (length <= 0) return;
  float n = std::clamp((local[a] - r.min()[a]) / length, 0.0f, 1.0f);
  if (reversed()) n = 1 - n;
  SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerData& data) {
  Selectable::OnPointerDown(data);
  if (IsInteractable()) SetFromPointer(data);
}

void Slider::OnInitializeDrag(PointerData&) {}

void Slider::OnDrag(PointerData& data) {
  if (IsInteractable()) SetFromPointer(data);
}

void Slider::OnCreate() {
  Selectable::OnCreate();
  // Brings the initial value into line without notifying listeners.
  value_ = Clamp(value_);
  UpdateVisuals();
}

}  // namespace engine::ui
