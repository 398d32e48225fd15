#pragma once

#include "engine/physics/Collider.h"

namespace engine::physics {

// A capsule around `center` along local axis `direction` (0 x, 1 y, 2 z). `height` is the full
// length including both caps; the radius grows with the larger of the two other scale axes.
class ColliderCapsule : public Collider {
 public:
  ColliderCapsule() = default;
  ColliderCapsule(const ColliderCapsule&) = default;
  ColliderKind kind() const override { return ColliderKind::Capsule; }
  float radius() const { return radius_; }
  void SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
  }
  float height() const { return height_; }
  void SetHeight(float height) {
    height_ = height;
    ShapeChanged();
  }
  int direction() const { return direction_; }
  void SetDirection(int axis) {
    direction_ = axis < 0 || axis > 2 ? 1 : axis;
    ShapeChanged();
  }

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace engine::physics
