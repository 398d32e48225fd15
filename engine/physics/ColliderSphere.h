#pragma once

#include "engine/physics/Collider.h"

namespace engine::physics {

// A sphere around `center`; its radius grows with the largest axis of the scale.
class ColliderSphere : public Collider {
 public:
  ColliderSphere() = default;
  ColliderSphere(const ColliderSphere&) = default;
  ColliderKind kind() const override { return ColliderKind::Sphere; }
  float radius() const { return radius_; }
  void SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
  }

 private:
  float radius_ = 0.5f;
};

}  // namespace engine::physics
