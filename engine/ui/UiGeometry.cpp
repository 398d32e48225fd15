/*
 * Converts between screen pixels, world space, a rectangle's local space and the reference screen.
 * Hit tests chain: RectContainsScreenPoint asks ScreenPointToLocalPoint, which asks
 * ScreenPointToWorldPoint, and a failure at either step counts as a miss. The camera argument is
 * ignored, so the overlay mapping applies whatever is passed.
 */
#include "engine/ui/UiGeometry.h"

#include <cmath>

#include "engine/core/Screen.h"

namespace engine::ui {

bool ScreenPointToWorldPoint(const UiTransform& rect, const Vector2& screenPoint, const void* /*camera*/,
                             Vector3& out) {
  // Overlay: a ray straight into the screen through the point.
  const Vector3 origin(screenPoint.x, screenPoint.y, 0);
  const Vector3 dir(0, 0, 1);
  const Vector3 normal = rect.rotation() * Vector3(0, 0, 1);
  const float facing = glm::dot(dir, normal);
  if (std::fabs(facing) < 1e-6f) return false;
  // Solves dot(origin + t * dir - position, normal) = 0. An unrotated rectangle at z = 5 has
  // facing 1, so t = 5. A negative t is accepted too: planes behind z = 0 are hit.
  const float t = glm::dot(rect.position() - origin, normal) / facing;
  out = origin + dir * t;
  return true;
}

bool ScreenPointToLocalPoint(const UiTransform& rect, const Vector2& screenPoint, const void* camera, Vector2& out) {
  Vector3 world;
  if (!ScreenPointToWorldPoint(rect, screenPoint, camera, world)) return false;
  const Matrix4 m = rect.localToWorld();
  const float det = glm::determinant(m);
  // A zero scale on an axis makes the determinant 0, and such a matrix has no inverse.
  if (det == 0.0f || !std::isfinite(det)) return false;
  const Vector4 local = glm::inverse(m) * Vector4(world, 1.0f);
  out = Vector2(local.x, local.y);
  return true;
}

bool RectContainsScreenPoint(const UiTransform& rect, const Vector2& screenPoint, const void* camera) {
  Vector2 local;
  return ScreenPointToLocalPoint(rect, screenPoint, camera, local) && rect.rect().Contains(local);
}

Rect RelativeBounds(const UiTransform& space, const UiTransform& target) {
  const Matrix4 toSpace = space.worldToLocal();
  // Seeds far beyond usual coordinates, so the first corner replaces both.
  Vector2 lo(1e30f, 1e30f), hi(-1e30f, -1e30f);
  for (const Vector3& c : target.WorldCorners()) {
    const Vector4 p = toSpace * Vector4(c, 1.0f);
    lo = glm::min(lo, Vector2(p.x, p.y));
    hi = glm::max(hi, Vector2(p.x, p.y));
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vector2 WorldToScreenPoint(const void* /*camera*/, const Vector3& world) { return {world.x, world.y}; }

// On a 540x960 screen both factors are 2, so (270, 960), the top centre, becomes (540, 0).
Vector2 ScreenToReference(const Vector2& p) {
  const float sx = static_cast<float>(Screen::kReferenceWidth) / static_cast<float>(Screen::width());
  const float sy = static_cast<float>(Screen::kReferenceHeight) / static_cast<float>(Screen::height());
  return {p.x * sx, (static_cast<float>(Screen::height()) - p.y) * sy};
}

Vector2 ReferenceToScreen(const Vector2& p) {
  const float sx = static_cast<float>(Screen::width()) / static_cast<float>(Screen::kReferenceWidth);
  const float sy = static_cast<float>(Screen::height()) / static_cast<float>(Screen::kReferenceHeight);
  return {p.x * sx, static_cast<float>(Screen::height()) - p.y * sy};
}

}  // namespace engine::ui
