/*
 * Resolves anchored rectangles into local positions and keeps the two in step. The setters change
 * anchoring values and call Apply, which moves the transform; a direct move arrives through
 * OnPlacementChanged, which derives the anchored position back. Rectangles are computed lazily and
 * cached against one global epoch, so a setter that alters size, anchors or pivot must raise it
 * before calling Apply. applying_ keeps the two directions from feeding each other.
 */
#include "engine/ui/UiTransform.h"

#include "engine/core/Entity.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/RectSizeListener.h"

namespace engine::ui {
namespace {
// Starts at 1 while rectEpoch_ starts at 0, so the first rect() call computes.
uint64_t g_layoutEpoch = 1;
void LayoutChanged() { ++g_layoutEpoch; }
}  // namespace

uint64_t UiTransform::layoutEpoch() { return g_layoutEpoch; }

// The cached rectangle and the last-seen state keep their defaults, so the copy works them out for
// its own parent.
UiTransform::UiTransform(const UiTransform& other)
    : Transform(other),
      anchorMin_(other.anchorMin_),
      anchorMax_(other.anchorMax_),
      pivot_(other.pivot_),
      anchoredPosition_(other.anchoredPosition_),
      sizeDelta_(other.sizeDelta_) {}

UiTransform* UiTransform::uiParent() const { return dynamic_cast<UiTransform*>(parent()); }

Rect UiTransform::ParentRect() const {
  if (const UiTransform* p = uiParent()) return p->rect();
  return {};
}

Vector2 UiTransform::ReferencePoint(const Rect& parent) const {
  const Vector2 lo = parent.min() + parent.size() * anchorMin_;
  const Vector2 hi = parent.min() + parent.size() * anchorMax_;
  return lo + (hi - lo) * pivot_;
}

const Rect& UiTransform::rect() const {
  if (rectEpoch_ != g_layoutEpoch) {
    const Rect parent = ParentRect();
    // Stretched over a 200x100 parent with a size delta of (-20, -20), the size is 180x80; a
    // centred pivot puts the corner at (-90, -40).
    const Vector2 size = (anchorMax_ - anchorMin_) * parent.size() + sizeDelta_;
    const Vector2 lo = -size * pivot_;
    rect_ = {lo.x, lo.y, size.x, size.y};
    rectEpoch_ = g_layoutEpoch;
  }
  return rect_;
}

std::array<Vector3, 4> UiTransform::WorldCorners() const {
  const Rect& r = rect();
  const Matrix4 m = localToWorld();
  auto at = [&](float x, float y) { return Vector3(m * Vector4(x, y, 0, 1)); };
  return {at(r.x, r.y), at(r.x, r.y + r.height), at(r.x + r.width, r.y + r.height), at(r.x + r.width, r.y)};
}

void UiTransform::Snapshot() {
  seenParent_ = parent();
  seenPosition_ = localPosition();
  seenRotation_ = localRotation();
  seenScale_ = localScale();
}

void UiTransform::Apply(bool children) {
  const Vector2 p = ReferencePoint(ParentRect()) + anchoredPosition_;
  const Vector3& local = localPosition();
  if (local.x != p.x || local.y != p.y) {
    applying_ = true;
    SetLocalPosition({p.x, p.y, local.z});
    applying_ = false;
  }
  Snapshot();
  CheckSize();
  if (children) ApplyChildren();
}

void UiTransform::CheckSize() {
  const Vector2 size = rect().size();
  // The first size is only recorded; there is nothing to compare it with.
  if (!sizeSeen_) {
    sizeSeen_ = true;
    seenSize_ = size;
    return;
  }
  if (size == seenSize_ || notifying_) return;
  seenSize_ = size;
  // The size is already recorded above, so a change seen while inactive isn't reported later.
  if (!entity().activeInHierarchy()) return;
  // A listener may resize again; it hears of its own change on the next one.
  notifying_ = true;
  for (const auto& c : entity().components())
    if (auto* listener = dynamic_cast<RectSizeListener*>(c.get()); listener && c->enabled())
      listener->OnRectSizeChanged();
  notifying_ = false;
}

void UiTransform::ApplyChildren() {
  for (Transform* child : children())
    if (auto* ui = dynamic_cast<UiTransform*>(child)) ui->Apply(true);
}

void UiTransform::OnCreate() { Apply(true); }

void UiTransform::OnPlacementChanged() {
  if (applying_) return;
  const bool reparented = parent() != seenParent_;
  // A touch that changed none of the local values is a sibling reorder (or a same-value set):
  // the draw order may have changed.
  const bool unchanged =
      localPosition() == seenPosition_ && localRotation() == seenRotation_ && localScale() == seenScale_;
  if (reparented || unchanged) DrawList::MarkDirty();
  // The cached rectangle still belongs to the old parent and must expire before CheckSize and
  // ApplyChildren read it.
  if (reparented) LayoutChanged();
  const Vector3& local = localPosition();
  anchoredPosition_ = Vector2(local.x, local.y) - ReferencePoint(ParentRect());
  Snapshot();
  if (reparented) {
    CheckSize();
    ApplyChildren();
  }
}

void UiTransform::SetAnchorMin(const Vector2& v) { SetAnchors(v, anchorMax_); }
void UiTransform::SetAnchorMax(const Vector2& v) { SetAnchors(anchorMin_, v); }
void UiTransform::SetAnchors(const Vector2& min, const Vector2& max) {
  anchorMin_ = min;
  anchorMax_ = max;
  LayoutChanged();
  Apply(true);
}
void UiTransform::SetPivot(const Vector2& v) {
  pivot_ = v;
  LayoutChanged();
  Apply(true);
}
// The rectangle is relative to the pivot, so moving it changes no size and no child's local
// position: no epoch bump, no descent.
void UiTransform::SetAnchoredPosition(const Vector2& v) {
  anchoredPosition_ = v;
  Apply(false);
}
void UiTransform::SetSizeDelta(const Vector2& v) {
  if (v == sizeDelta_) return;
  sizeDelta_ = v;
  LayoutChanged();
  Apply(true);
}
void UiTransform::SetOffsetMin(const Vector2& v) {
  const Vector2 offset = v - offsetMin();
  sizeDelta_ -= offset;
  // Keeps the upper-right corner fixed. With pivot 0.5, size delta 100 and position 0, moving
  // offsetMin from -50 to -30 gives size delta 80 and position 10, and offsetMax stays 50.
  anchoredPosition_ += offset * (Vector2(1, 1) - pivot_);
  LayoutChanged();
  Apply(true);
}
void UiTransform::SetOffsetMax(const Vector2& v) {
  const Vector2 offset = v - offsetMax();
  sizeDelta_ += offset;
  anchoredPosition_ += offset * pivot_;
  LayoutChanged();
  Apply(true);
}
void UiTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  const Rect parent = ParentRect();
  Vector2 delta = sizeDelta_;
  // With a parent 400 wide and anchors spanning half of it, a size of 300 needs a delta of 100.
  delta[axis] = size - parent.size()[axis] * (anchorMax_[axis] - anchorMin_[axis]);
  SetSizeDelta(delta);
}

}  // namespace engine::ui
