/*
 * Colours a point by its distance from a line through the local origin, taking the first band that
 * reaches it.
 */
#include "shooting/levels/PieceColorMapper.h"

#include <glm/geometric.hpp>

engine::Color PieceColorMapper::Map(const engine::Vector3& point, const engine::Vector3& /*normal*/) const {
  const float len = glm::length(axis);
  // A zero axis cannot be normalised, so z stands in.
  const engine::Vector3 a = len > 0 ? axis / len : engine::Vector3(0, 0, 1);
  // Taking away the part along the axis leaves the distance across it: for axis z, (3, 4, 9)
  // becomes (3, 4, 0) and r is 5.
  const engine::Vector3 across = point - a * glm::dot(point, a);
  const float r = glm::length(across);
  for (const Band& band : bands)
    if (r <= band.outerRadius) return band.color;
  return innerColor;
}
