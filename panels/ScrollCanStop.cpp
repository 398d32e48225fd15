/*
 * Limits a scroll view's coasting by filtering the writes of its content position. Drags and their
 * end zero the time spent, each accepted write adds a frame's unscaled time, and the first refused
 * write runs the callback that OnEndDrag armed.
 */
#include "panels/ScrollCanStop.h"

#include <cstdio>
#include <string>

#include "engine/core/Time.h"

namespace {
// Two positions count as the same when they read the same with one decimal.
std::string OneDecimal(const engine::Vector2& p) {
  // 10.01 and 10.04 both read 10.0 and match, while 10.04 and 10.06 read 10.0 and 10.1 and differ.
  char text[64];
  std::snprintf(text, sizeof text, "(%.1f, %.1f)", static_cast<double>(p.x), static_cast<double>(p.y));
  return text;
}
}  // namespace

void ScrollCanStop::OnBeginDrag(engine::ui::PointerData& data) {
  ScrollView::OnBeginDrag(data);
  if (beginDragHook) beginDragHook(data);
}

void ScrollCanStop::OnEndDrag(engine::ui::PointerData& data) {
  ScrollView::OnEndDrag(data);
  _scrolledTime = 0;
  // A copy is armed, so the owner's callback is still there for the next drag.
  _stopScrollCallback = stopScrollCallback;
  _lastPostion = {0, 0};
  if (endDragHook) endDragHook(data);
}

void ScrollCanStop::OnDrag(engine::ui::PointerData& data) {
  ScrollView::OnDrag(data);
  _scrolledTime = 0;
  _lastPostion = {0, 0};
}

void ScrollCanStop::StopMovement() { ScrollView::StopMovement(); }

void ScrollCanStop::SetContentAnchoredPosition(const engine::Vector2& position) {
  if (_scrolledTime < inertiaMaxTime && OneDecimal(position) != OneDecimal(_lastPostion)) {
    ScrollView::SetContentAnchoredPosition(position);
    _scrolledTime += engine::Time::unscaledDelta();
    _lastPostion = position;
    return;
  }
  if (_stopScrollCallback) {
    // Emptied before the call, so a callback that sets the content position itself cannot run a
    // second time.
    auto callback = std::move(_stopScrollCallback);
    _stopScrollCallback = nullptr;
    callback(&entity());
  }
  // Marks the time as used up, so later writes stay refused until a drag event zeroes it, even if
  // the position changes again.
  _scrolledTime = inertiaMaxTime;
}
