#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Signal.h"
#include "engine/ui/UiTransform.h"

namespace engine::ui {

// Moves a content rectangle inside a viewport by dragging. Past the edges it either stretches
// and springs back (elastic), stops (clamped) or goes anywhere (unrestricted). After a drag the
// content coasts with the drag's velocity, slowing by the deceleration rate per second. Runs on
// unscaled time, so it coasts while the game is paused. Every move goes through
// SetContentAnchoredPosition (drags and coasting alike); the drag hooks, the late step and the
// setter can be overridden.
class ScrollView : public Component,
                   public InitializeDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler {
 public:
  enum class Movement { Unrestricted, Elastic, Clamped };

  ScrollView() = default;
  ScrollView(const ScrollView& other);

  UiTransform* content() const { return content_.Get(); }
  void SetContent(UiTransform* content) { content_ = content; }
  // The viewport; its own rectangle without one.
  UiTransform* viewport() const;
  void SetViewport(UiTransform* viewport) { viewport_ = viewport; }
  bool horizontal() const { return horizontal_; }
  void SetHorizontal(bool on) { horizontal_ = on; }
  bool vertical() const { return vertical_; }
  void SetVertical(bool on) { vertical_ = on; }
  Movement movement() const { return movement_; }
  void SetMovement(Movement m) { movement_ = m; }
  // Seconds the elastic spring takes to settle (about).
  float elasticity() const { return elasticity_; }
  void SetElasticity(float e) { elasticity_ = e; }
  bool inertia() const { return inertia_; }
  void SetInertia(bool on) { inertia_ = on; }
  // The fraction of velocity left after one second of coasting.
  float decelerationRate() const { return decelerationRate_; }
  void SetDecelerationRate(float r) { decelerationRate_ = r; }
  const Vector2& velocity() const { return velocity_; }
  void SetVelocity(const Vector2& v) { velocity_ = v; }
  bool dragging() const { return dragging_; }

  // 0..1 per axis: 0 is the left or bottom end.
  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(const Vector2& p);
  float horizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float v);
  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float v);
  // With the normalized position, in the late step after the content moved.
  Signal<Vector2>& onValueChanged() { return onValueChanged_; }

  Scrollbar* horizontalScrollbar() const { return hbar_.Get(); }
  void SetHorizontalScrollbar(Scrollbar* bar);
  Scrollbar* verticalScrollbar() const { return vbar_.Get(); }
  void SetVerticalScrollbar(Scrollbar* bar);

  virtual void StopMovement();

  void OnInitializeDrag(PointerData& data) override;
  void OnBeginDrag(PointerData& data) override;
  void OnDrag(PointerData& data) override;
  void OnEndDrag(PointerData& data) override;

  // Coasting, the spring back and value-changed; runs once a frame after the updates.
  virtual void LateStep();
  // Where every move of the content goes. Locked axes keep their value.
  virtual void SetContentAnchoredPosition(const Vector2& position);

  void AfterUpdate() override { LateStep(); }

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  Rect ViewBounds() const;
  Rect ContentBounds() const;
  Vector2 CalculateOffset(const Vector2& delta) const;
  void SetNormalized(int axis, float value);
  float Normalized(int axis) const;
  void UpdateScrollbars(const Vector2& offset);
  void HookBars();
  void UnhookBars();

  Ref<UiTransform> content_;
  Ref<UiTransform> viewport_;
  bool horizontal_ = true;
  bool vertical_ = true;
  Movement movement_ = Movement::Elastic;
  float elasticity_ = 0.1f;
  bool inertia_ = true;
  float decelerationRate_ = 0.135f;
  Ref<Scrollbar> hbar_;
  Ref<Scrollbar> vbar_;
  Signal<Vector2> onValueChanged_;

  Vector2 velocity_{0, 0};
  bool dragging_ = false;
  Vector2 pointerStart_{0, 0};
  Vector2 contentStart_{0, 0};
  bool hasPrev_ = false;
  Vector2 prevPosition_{0, 0};
  Rect prevContent_, prevView_;
  bool updatingBars_ = false;
  bool barsDirty_ = false;
  int hbarId_ = 0, vbarId_ = 0;
};

}  // namespace engine::ui
