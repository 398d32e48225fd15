/*
 * Maps a 0..1 value and a relative size to anchors on a handle, and maps drags of that handle back
 * to a value. Value changes go through Set, which clamps, snaps and drops repeats before it
 * redraws and notifies. A drag needs OnBeginDrag first, because OnDrag measures from the value and
 * point stored there.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UiGeometry.h"

namespace engine::ui {

Scrollbar::Scrollbar(const Scrollbar& other)
    : Selectable(other),
      value_(other.value_),
      size_(other.size_),
      steps_(other.steps_),
      direction_(other.direction_),
      handle_(other.handle_) {}

void Scrollbar::Set(float v, bool notify) {
  float c = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
  // N steps leave N - 1 gaps: with 5 steps, 0.3 becomes round(1.2) / 4 = 0.25.
  if (steps_ > 1) c = std::round(c * static_cast<float>(steps_ - 1)) / static_cast<float>(steps_ - 1);
  // Compared after snapping, so a drag that stays within one step fires nothing.
  if (c == value_) return;
  value_ = c;
  UpdateVisuals();
  if (notify) onValueChanged_.Invoke(value_);
}

void Scrollbar::SetValue(float v) { Set(v, true); }
void Scrollbar::SetValueWithoutNotify(float v) { Set(v, false); }

void Scrollbar::SetSize(float s) {
  size_ = std::isfinite(s) ? std::clamp(s, 0.0f, 1.0f) : 0.0f;
  UpdateVisuals();
}
void Scrollbar::SetNumberOfSteps(int n) {
  steps_ = std::max(0, n);
  // Snaps the current value to the new steps, notifying if it moves.
  SetValue(value_);
}
void Scrollbar::SetDirection(Direction d) {
  direction_ = d;
  UpdateVisuals();
}
void Scrollbar::SetHandleRect(UiTransform* r) {
  handle_ = r;
  UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
  UiTransform* h = handle_.Get();
  if (!h) return;
  const int a = axis();
  // The handle travels only the part it does not cover: value 0.5 and size 0.2 give 0.4 to 0.6,
  // and value 1 ends exactly at 1.
  const float start = value_ * (1 - size_);
  Vector2 lo(0, 0), hi(1, 1);
  lo[a] = reversed() ? 1 - start - size_ : start;
  hi[a] = lo[a] + size_;
  if (lo != h->anchorMin() || hi != h->anchorMax()) h->SetAnchors(lo, hi);
}

void Scrollbar::OnBeginDrag(PointerData& data) {
  dragStartValue_ = value_;
  dragStartPoint_ = data.position;
}

void Scrollbar::OnDrag(PointerData& data) {
  if (!IsInteractable()) return;
  const UiTransform* h = handle_.Get();
  const UiTransform* track = h ? h->uiParent() : nullptr;
  if (!track) return;
  Vector2 from, to;
  if (!ScreenPointToLocalPoint(*track, dragStartPoint_, data.camera, from) ||
      !ScreenPointToLocalPoint(*track, data.position, data.camera, to))
    return;
  const int a = axis();
  const float room = track->rect().size()[a] * (1 - size_);
  if (room <= 0) return;
  float moved = (to[a] - from[a]) / room;
  if (reversed()) moved = -moved;
  // Added to the starting value, not the current one, so snapping does not swallow small
  // movements.
  SetValue(dragStartValue_ + moved);
}

void Scrollbar::OnCreate() {
  Selectable::OnCreate();
  UpdateVisuals();
}

}  // namespace engine::ui
