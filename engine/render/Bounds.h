#pragma once

#include "engine/core/Math.h"

namespace engine {

// An axis-aligned box given by its centre and half sizes.
struct Bounds {
  Vector3 center{0, 0, 0};
  Vector3 extents{0, 0, 0};

  Bounds() = default;
  Bounds(const Vector3& c, const Vector3& size) : center(c), extents(size * 0.5f) {}
  static Bounds FromMinMax(const Vector3& min, const Vector3& max);

  Vector3 size() const { return extents * 2.0f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  void Encapsulate(const Vector3& point);
  void Encapsulate(const Bounds& other);
  bool Contains(const Vector3& point) const;
  // The box around this one after a transform (the eight corners moved).
  Bounds Transformed(const Matrix4& m) const;
  bool operator==(const Bounds&) const = default;
};

}  // namespace engine
