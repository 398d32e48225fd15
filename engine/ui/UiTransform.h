#pragma once

#include <array>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine::ui {

// An axis-aligned rectangle: position is the lower-left corner.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 size() const { return {width, height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(const Vector2& p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  bool operator==(const Rect&) const = default;
};

// The placement of a UI entity: a rectangle anchored to its parent's rectangle. The pivot sits at
// the anchors' reference point plus the anchored position; the size is the anchors' span plus
// the size delta. The local position follows the anchored position (and the other way round
// when the local or world position is set directly).
class UiTransform : public Transform {
 public:
  UiTransform() = default;
  UiTransform(const UiTransform& other);

  const Vector2& anchorMin() const { return anchorMin_; }
  const Vector2& anchorMax() const { return anchorMax_; }
  const Vector2& pivot() const { return pivot_; }
  const Vector2& anchoredPosition() const { return anchoredPosition_; }
  const Vector2& sizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(const Vector2& v);
  void SetAnchorMax(const Vector2& v);
  void SetAnchors(const Vector2& min, const Vector2& max);
  void SetPivot(const Vector2& v);
  void SetAnchoredPosition(const Vector2& v);
  void SetSizeDelta(const Vector2& v);
  // Edges relative to the anchors: lower-left and upper-right.
  Vector2 offsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }
  Vector2 offsetMax() const { return anchoredPosition_ + sizeDelta_ * (Vector2(1, 1) - pivot_); }
  void SetOffsetMin(const Vector2& v);
  void SetOffsetMax(const Vector2& v);
  // Sets the size along one axis (0 = x, 1 = y) keeping the anchors.
  void SetSizeWithCurrentAnchors(int axis, float size);

  // The rectangle in local space (the pivot at the origin).
  const Rect& rect() const;
  // Corners in world space: lower left, upper left, upper right, lower right.
  std::array<Vector3, 4> WorldCorners() const;
  // The parent's UI rectangle, or an empty rectangle at the origin for a root.
  Rect ParentRect() const;
  UiTransform* uiParent() const;

  // Bumped on every change of any UI rectangle's size or anchoring.
  static uint64_t layoutEpoch();

 protected:
  void OnCreate() override;
  void OnPlacementChanged() override;

 private:
  Vector2 ReferencePoint(const Rect& parent) const;
  // Sets the local position from the anchored position, then does the same below.
  void Apply(bool children);
  void ApplyChildren();
  void Snapshot();
  // Tells the entity's size listeners when the rectangle's size differs from the last one seen.
  void CheckSize();

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_{0, 0};
  Vector2 sizeDelta_{100, 100};

  bool applying_ = false;
  const Transform* seenParent_ = nullptr;
  Vector3 seenPosition_{0, 0, 0};
  Quaternion seenRotation_{1, 0, 0, 0};
  Vector3 seenScale_{1, 1, 1};
  bool sizeSeen_ = false;
  bool notifying_ = false;
  Vector2 seenSize_{0, 0};
  mutable uint64_t rectEpoch_ = 0;
  mutable Rect rect_;
};

}  // namespace engine::ui
