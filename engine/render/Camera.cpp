/*
 * Lists the camera in the current RenderWorld while it is enabled, and converts points between the
 * world, the viewport (0 to 1 across the view) and screen pixels. Both directions pass through the
 * camera's own space, and the screen versions only scale the viewport ones by the screen size. The
 * viewport maths is written out rather than taken from projection(), so a change to the angle,
 * aspect or orthographic size must be made in both.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderWorld.h"

namespace engine {
namespace {

// A usable vertical angle whatever the field holds.
float Fov(float degrees) { return std::clamp(degrees, 0.01f, 179.0f) * math::kDeg2Rad; }

// At least one pixel each way, since callers divide by both numbers.
Vector2 ScreenSize() {
  return Vector2(static_cast<float>(std::max(1, Screen::width())), static_cast<float>(std::max(1, Screen::height())));
}

}  // namespace

Camera* Camera::main() {
  RenderWorld* world = RenderWorld::Current();
  if (!world) return nullptr;
  for (Camera* c : world->cameras())
    if (c->isMain_ && c->isActiveAndEnabled()) return c;
  return nullptr;
}

void Camera::OnEnabled() {
  if (RenderWorld* world = RenderWorld::Current()) world->Add(this);
}

void Camera::OnDisabled() {
  if (RenderWorld* world = RenderWorld::Current()) world->Remove(this);
}

// Zero or less means unset, which is how ResetAspect brings back the screen's ratio.
float Camera::aspect() const {
  if (aspect_ > 0) return aspect_;
  const Vector2 s = ScreenSize();
  return s.x / s.y;
}

// The entity's scale is left out, so scaling it or a parent does not by itself zoom the view.
Matrix4 Camera::worldToCamera() const {
  return glm::inverse(math::TRS(transform().position(), transform().rotation(), Vector3(1)));
}

Matrix4 Camera::projection() const {
  if (orthographic) {
    const float h = orthographicSize, w = orthographicSize * aspect();
    return glm::orthoLH_NO(-w, w, -h, h, nearClip, farClip);
  }
  return glm::perspectiveLH_NO(Fov(fieldOfView), aspect(), nearClip, farClip);
}

// With orthographicSize 5 and aspect 2, a view x of 5 gives 5 / 10 = 0.5, and so viewport 0.75.
// The returned z is the unclamped view depth, negative behind the camera; there the perspective
// division also mirrors x and y.
Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const Vector3 view = Vector3(worldToCamera() * Vector4(world, 1.0f));
  float x, y;
  if (orthographic) {
    x = view.x / (orthographicSize * aspect());
    y = view.y / orthographicSize;
  } else {
    const float t = std::tan(0.5f * Fov(fieldOfView));
    // Points on the camera plane have no projection; keep them finite.
    const float z = std::abs(view.z) < 1e-6f ? (view.z < 0 ? -1e-6f : 1e-6f) : view.z;
    x = view.x / (z * t * aspect());
    y = view.y / (z * t);
  }
  return Vector3((x + 1) * 0.5f, (y + 1) * 0.5f, view.z);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  const Vector3 v = WorldToViewportPoint(world);
  const Vector2 s = ScreenSize();
  return Vector3(v.x * s.x, v.y * s.y, v.z);
}

// In perspective the offset at depth 1 is multiplied by the depth, so a z of 0 gives the camera's
// position for every x and y.
Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
  const float nx = viewport.x * 2 - 1, ny = viewport.y * 2 - 1;
  Vector3 view;
  if (orthographic)
    view = Vector3(nx * orthographicSize * aspect(), ny * orthographicSize, viewport.z);
  else {
    const float t = std::tan(0.5f * Fov(fieldOfView));
    view = Vector3(nx * t * aspect(), ny * t, 1.0f) * viewport.z;
  }
  return transform().position() + transform().rotation() * view;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  const Vector2 s = ScreenSize();
  return ViewportToWorldPoint(Vector3(screen.x / s.x, screen.y / s.y, screen.z));
}

// Orthographic rays are all parallel to forward; perspective ones spread from the camera's
// position through the near point.
Ray Camera::ViewportPointToRay(const Vector2& viewport) const {
  const Vector3 nearPoint = ViewportToWorldPoint(Vector3(viewport, nearClip));
  if (orthographic) return Ray(nearPoint, transform().forward());
  return Ray(nearPoint, nearPoint - transform().position());
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
  const Vector2 s = ScreenSize();
  return ViewportPointToRay(Vector2(screen.x / s.x, screen.y / s.y));
}

}  // namespace engine
