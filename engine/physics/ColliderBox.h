#pragma once

#include "engine/physics/Collider.h"

namespace engine::physics {

// A box of `size` (full edge lengths, local units) around `center`.
class ColliderBox : public Collider {
 public:
  ColliderBox() = default;
  ColliderBox(const ColliderBox&) = default;
  ColliderKind kind() const override { return ColliderKind::Box; }
  const Vector3& size() const { return size_; }
  void SetSize(const Vector3& size) {
    size_ = size;
    ShapeChanged();
  }

 private:
  Vector3 size_{1, 1, 1};
};

}  // namespace engine::physics
