/*
 * Scrolls a content rectangle inside a viewport by dragging, inertia, edge springs and scrollbars.
 * Drag events move the content directly, while LateStep runs the free motion, derives velocity
 * from the drag, and compares bounds with the previous step to update the bars and report changes.
 * The limits all come from CalculateOffset, which compares ContentBounds with ViewBounds in the
 * viewport's local space. Bars and content drive each other, so updatingBars_ breaks the loop, and
 * the bar listeners exist only between OnEnabled and OnDisabled.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UiGeometry.h"

namespace engine::ui {
namespace {
constexpr float kTolerance = 0.001f;

// How far a drag past the edge shows: less and less the further it goes.
float RubberDelta(float overStretch, float viewSize) {
  if (viewSize <= 0) return 0;
  // Approaches viewSize but never reaches it: a stretch of 100 in a view of 100 shows about 35.5.
  // The sign follows overStretch.
  return (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards `target`, reaching it in about `smoothTime`.
float Spring(float current, float target, float& speed, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * dt;
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (speed + omega * change) * dt;
  speed = (speed - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  // Never past the target.
  if ((target - current > 0) == (out > target)) {
    out = target;
    speed = 0;
  }
  return out;
}
}  // namespace

// Velocity, drag state, listener ids and onValueChanged_ are not copied; a copied id would refer
// to a listener that belongs to the other view.
ScrollView::ScrollView(const ScrollView& other)
    : Component(other),
      content_(other.content_),
      viewport_(other.viewport_),
      horizontal_(other.horizontal_),
      vertical_(other.vertical_),
      movement_(other.movement_),
      elasticity_(other.elasticity_),
      inertia_(other.inertia_),
      decelerationRate_(other.decelerationRate_),
      hbar_(other.hbar_),
      vbar_(other.vbar_) {}

UiTransform* ScrollView::viewport() const {
  if (UiTransform* v = viewport_.Get()) return v;
  return dynamic_cast<UiTransform*>(&transform());
}

Rect ScrollView::ViewBounds() const {
  const UiTransform* v = viewport();
  return v ? v->rect() : Rect{};
}

Rect ScrollView::ContentBounds() const {
  const UiTransform* c = content_.Get();
  const UiTransform* v = viewport();
  if (!c || !v) return {};
  // All four corners are transformed, since a rotated or scaled content can have its extremes at
  // any of them.
  const Matrix4 toView = v->worldToLocal() * c->localToWorld();
  const Rect& r = c->rect();
  Vector2 lo(1e30f, 1e30f), hi(-1e30f, -1e30f);
  for (const Vector2& corner : {r.min(), Vector2(r.x, r.y + r.height), r.max(), Vector2(r.x + r.width, r.y)}) {
    const Vector4 p = toView * Vector4(corner, 0, 1);
    lo = glm::min(lo, Vector2(p.x, p.y));
    hi = glm::max(hi, Vector2(p.x, p.y));
  }
  // Content smaller than the view behaves as if it filled the view around its pivot.
  const Rect view = ViewBounds();
  Vector2 size = hi - lo;
  for (int a = 0; a < 2; ++a) {
    const float missing = view.size()[a] - size[a];
    if (missing > 0) {
      // A view 100 wide with content 60 wide and pivot 0.25 misses 40: lo moves out by 10 and hi
      // by 30.
      lo[a] -= missing * c->pivot()[a];
      hi[a] += missing * (1 - c->pivot()[a]);
    }
  }
  size = hi - lo;
  return {lo.x, lo.y, size.x, size.y};
}

Vector2 ScrollView::CalculateOffset(const Vector2& delta) const {
  Vector2 offset(0, 0);
  if (movement_ == Movement::Unrestricted) return offset;
  const Rect content = ContentBounds();
  const Rect view = ViewBounds();
  // Tests the content as if already moved by delta and returns the correction to add: a lower edge
  // at 5 in a view starting at 0 gives -5. Locked axes stay 0.
  const Vector2 lo = content.min() + delta;
  const Vector2 hi = content.max() + delta;
  const bool axes[2] = {horizontal_, vertical_};
  for (int a = 0; a < 2; ++a) {
    if (!axes[a]) continue;
    // Below a thousandth of a unit is rounding in the bounds, not a real overshoot.
    if (lo[a] > view.min()[a] + kTolerance)
      offset[a] = view.min()[a] - lo[a];
    else if (hi[a] < view.max()[a] - kTolerance)
      offset[a] = view.max()[a] - hi[a];
  }
  return offset;
}

void ScrollView::SetContentAnchoredPosition(const Vector2& position) {
  UiTransform* c = content_.Get();
  if (!c) return;
  Vector2 p = position;
  if (!horizontal_) p.x = c->anchoredPosition().x;
  if (!vertical_) p.y = c->anchoredPosition().y;
  if (p != c->anchoredPosition()) c->SetAnchoredPosition(p);
}

void ScrollView::StopMovement() { velocity_ = Vector2(0, 0); }

void ScrollView::OnInitializeDrag(PointerData&) { velocity_ = Vector2(0, 0); }

void ScrollView::OnBeginDrag(PointerData& data) {
  UiTransform* c = content_.Get();
  const UiTransform* v = viewport();
  if (!isActiveAndEnabled() || !c || !v) return;
  // Kept in viewport space, which does not move with the content; a failed conversion starts no
  // drag.
  if (!ScreenPointToLocalPoint(*v, data.position, data.camera, pointerStart_)) return;
  contentStart_ = c->anchoredPosition();
  dragging_ = true;
}

void ScrollView::OnDrag(PointerData& data) {
  UiTransform* c = content_.Get();
  const UiTransform* v = viewport();
  if (!dragging_ || !isActiveAndEnabled() || !c || !v) return;
  Vector2 local;
  if (!ScreenPointToLocalPoint(*v, data.position, data.camera, local)) return;
  // Measured from the start of the drag rather than the last event, so pulling back from past an
  // edge retraces the same path.
  Vector2 position = contentStart_ + (local - pointerStart_);
  const Vector2 offset = CalculateOffset(position - c->anchoredPosition());
  position += offset;
  // The offset has just put the content on the edge; this gives back a damped part of the
  // overshoot. An offset of -100 in a view of 100 leaves it about 35.5 past the edge.
  if (movement_ == Movement::Elastic) {
    const Rect view = ViewBounds();
    for (int a = 0; a < 2; ++a)
      if (offset[a] != 0) position[a] -= RubberDelta(offset[a], view.size()[a]);
  }
  SetContentAnchoredPosition(position);
}

void ScrollView::OnEndDrag(PointerData&) { dragging_ = false; }

void ScrollView::LateStep() {
  UiTransform* c = content_.Get();
  if (!c) return;
  const float dt = Time::unscaledDelta();
  Vector2 offset = CalculateOffset({0, 0});
  if (dt > 0) {
    if (!dragging_ && (offset != Vector2(0, 0) || velocity_ != Vector2(0, 0))) {
      Vector2 position = c->anchoredPosition();
      for (int a = 0; a < 2; ++a) {
        // The spring takes over an axis past its edge, starting from the current velocity, so a
        // fling runs into it smoothly.
        if (movement_ == Movement::Elastic && offset[a] != 0) {
          float speed = velocity_[a];
          const float target = position[a] + offset[a];
          position[a] = Spring(position[a], target, speed, elasticity_, dt);
          if (std::fabs(speed) < 1) speed = 0;
          // Close enough and at rest: land on the edge rather than creep for ever.
          if (speed == 0 && std::fabs(target - position[a]) < 0.01f) position[a] = target;
          velocity_[a] = speed;
        } else if (inertia_) {
          // The rate is the share of speed left after one second, so the slowdown does not depend
          // on frame rate: 0.1 leaves a tenth after a second, in however many steps.
          velocity_[a] *= std::pow(decelerationRate_, dt);
          if (std::fabs(velocity_[a]) < 1) velocity_[a] = 0;
          position[a] += velocity_[a] * dt;
        } else {
          velocity_[a] = 0;
        }
      }
      // Corrects the new position before it is applied, so clamped content never shows past the
      // edge.
      if (movement_ == Movement::Clamped) position += CalculateOffset(position - c->anchoredPosition());
      SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia_ && hasPrev_) {
      // Uses the content's actual movement, so the release speed includes edge resistance.
      // Blending evens out jitter: a dt of 0.02 takes 20% of the new value.
      const Vector2 newVelocity = (c->anchoredPosition() - prevPosition_) / dt;
      velocity_ = glm::mix(velocity_, newVelocity, std::min(1.0f, dt * 10));
    }
  }
  const Rect content = ContentBounds();
  const Rect view = ViewBounds();
  const bool moved =
      hasPrev_ && (!(content == prevContent_) || !(view == prevView_) || c->anchoredPosition() != prevPosition_);
  if (!hasPrev_ || moved || barsDirty_) {
    // The content may have moved above, so the earlier offset is out of date. The first pass after
    // enabling updates the bars without reporting a change.
    offset = CalculateOffset({0, 0});
    UpdateScrollbars(offset);
    if (moved) onValueChanged_.Invoke(normalizedPosition());
    hasPrev_ = true;
    barsDirty_ = false;
    prevContent_ = content;
    prevView_ = view;
    prevPosition_ = c->anchoredPosition();
  }
}

float ScrollView::Normalized(int a) const {
  const Rect content = ContentBounds();
  const Rect view = ViewBounds();
  const float hidden = content.size()[a] - view.size()[a];
  // With nothing hidden the division below would be by zero or nearly so, hence just 0 or 1.
  if (hidden <= 0.001f) return view.min()[a] > content.min()[a] + 0.001f ? 1.0f : 0.0f;
  // Content from -50 with size 250 in a view from 0 with size 100 hides 150, giving 50 / 150, or
  // about 0.33.
  return (view.min()[a] - content.min()[a]) / hidden;
}

void ScrollView::SetNormalized(int a, float value) {
  UiTransform* c = content_.Get();
  if (!c) return;
  const Rect content = ContentBounds();
  const Rect view = ViewBounds();
  const float hidden = content.size()[a] - view.size()[a];
  // Inverse of Normalized: value 0.5 with 150 hidden puts the content's lower edge 75 below the
  // view's.
  const float wantedMin = view.min()[a] - value * hidden;
  const float move = wantedMin - content.min()[a];
  if (std::fabs(move) > 0.01f) {
    Vector2 p = c->anchoredPosition();
    p[a] += move;
    c->SetAnchoredPosition(p);
    velocity_[a] = 0;
  }
}

float ScrollView::horizontalNormalizedPosition() const { return Normalized(0); }
float ScrollView::verticalNormalizedPosition() const { return Normalized(1); }
Vector2 ScrollView::normalizedPosition() const { return {Normalized(0), Normalized(1)}; }
void ScrollView::SetHorizontalNormalizedPosition(float v) { SetNormalized(0, v); }
void ScrollView::SetVerticalNormalizedPosition(float v) { SetNormalized(1, v); }
void ScrollView::SetNormalizedPosition(const Vector2& p) {
  SetNormalized(0, p.x);
  SetNormalized(1, p.y);
}

void ScrollView::UpdateScrollbars(const Vector2& offset) {
  const Rect content = ContentBounds();
  const Rect view = ViewBounds();
  // Setting a bar's value can call the listeners from HookBars, which would scroll the content
  // again; the flag makes them ignore it.
  updatingBars_ = true;
  Scrollbar* bars[2] = {hbar_.Get(), vbar_.Get()};
  for (int a = 0; a < 2; ++a) {
    Scrollbar* bar = bars[a];
    if (!bar) continue;
    // Overshoot shrinks the handle: a view of 100 over content of 400 gives 0.25 at rest and 0.2
    // when 20 past the edge.
    const float size = content.size()[a] > 0
                           ? std::clamp((view.size()[a] - std::fabs(offset[a])) / content.size()[a], 0.0f, 1.0f)
                           : 1.0f;
    bar->SetSize(size);
    bar->SetValue(Normalized(a));
  }
  updatingBars_ = false;
}

void ScrollView::HookBars() {
  // Dropping earlier listeners first keeps a second call from hooking a bar twice.
  UnhookBars();
  if (Scrollbar* h = hbar_.Get())
    hbarId_ = h->onValueChanged().Add([this](float v) {
      if (!updatingBars_) SetHorizontalNormalizedPosition(v);
    });
  if (Scrollbar* v = vbar_.Get())
    vbarId_ = v->onValueChanged().Add([this](float value) {
      if (!updatingBars_) SetVerticalNormalizedPosition(value);
    });
}

void ScrollView::UnhookBars() {
  if (hbarId_)
    if (Scrollbar* h = hbar_.Get()) h->onValueChanged().Remove(hbarId_);
  if (vbarId_)
    if (Scrollbar* v = vbar_.Get()) v->onValueChanged().Remove(vbarId_);
  hbarId_ = vbarId_ = 0;
}

void ScrollView::SetHorizontalScrollbar(Scrollbar* bar) {
  // Must come before the assignment, because UnhookBars finds the old bar through hbar_. On an
  // inactive view, OnEnabled does the hooking later.
  UnhookBars();
  hbar_ = bar;
  barsDirty_ = true;
  if (isActiveAndEnabled()) HookBars();
}

void ScrollView::SetVerticalScrollbar(Scrollbar* bar) {
  UnhookBars();
  vbar_ = bar;
  barsDirty_ = true;
  if (isActiveAndEnabled()) HookBars();
}

void ScrollView::OnEnabled() {
  HookBars();
  // Forgets the last step, so movement while disabled is neither reported as a change nor turned
  // into velocity.
  hasPrev_ = false;
}

void ScrollView::OnDisabled() {
  UnhookBars();
  dragging_ = false;
  velocity_ = Vector2(0, 0);
}

}  // namespace engine::ui
