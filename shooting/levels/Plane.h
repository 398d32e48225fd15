#pragma once

#include "engine/core/Math.h"

// A cutting plane: a point on it and its normal (the side it points to is "above").
struct Plane {
  engine::Vector3 normal{0, 1, 0};
  engine::Vector3 point{0, 0, 0};

  Plane() = default;
  Plane(const engine::Vector3& n, const engine::Vector3& p) : normal(n), point(p) {}
};
