#pragma once

#include <functional>

#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/ui/ScrollView.h"

// A scroll view whose coasting after a drag is cut short: once it has coasted `inertiaMaxTime`
// seconds of real time, or no longer visibly moves, further moves are refused and the callback
// armed by the drag's end runs once with this view's object.
class ScrollCanStop : public engine::ui::ScrollView {
 public:
  float inertiaMaxTime = 0.8f;
  std::function<void(engine::Entity*)> stopScrollCallback;
  float _scrolledTime = 0;
  std::function<void(engine::Entity*)> _stopScrollCallback;
  engine::Vector2 _lastPostion{0, 0};
  // The owner's drag start and end (the scene binds them to drags on the carousel).
  std::function<void(const engine::ui::PointerData&)> beginDragHook, endDragHook;

  ScrollCanStop() = default;
  ScrollCanStop(const ScrollCanStop&) = default;

  void OnBeginDrag(engine::ui::PointerData& data) override;
  void OnEndDrag(engine::ui::PointerData& data) override;
  void OnDrag(engine::ui::PointerData& data) override;
  void StopMovement() override;
  // The base's late step runs in the per-frame step; the late step itself does nothing.
  void Update() override { ScrollView::LateStep(); }
  void LateStep() override {}
  void SetContentAnchoredPosition(const engine::Vector2& position) override;
};
