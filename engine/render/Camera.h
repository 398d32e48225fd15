#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Ray.h"

namespace engine {

// A view into the world from the entity's placement, looking down its +z, +x right, +y up.
// Screen points are in Screen pixels with the origin at the bottom left, y up; their z is the
// distance in front of the camera along its forward axis. Screen point to ray and world to
// screen point are inverses of each other.
class Camera : public Component {
 public:
  Camera() = default;
  Camera(const Camera&) = default;

  // The first enabled, active camera marked main (in the order they were enabled), or null.
  static Camera* main();
  bool isMain() const { return isMain_; }
  void SetMain(bool main) { isMain_ = main; }

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view's height in metres
  float depth = 0.0f;             // drawing order among cameras, lower first
  Color backgroundColor = Color::FromHex(0x1B1F4B);
  bool clearWithSkybox = true;
  uint32_t cullingMask = 0xFFFFFFFFu;

  // Width over height: the Screen's unless set.
  float aspect() const;
  void SetAspect(float aspect) { aspect_ = aspect; }
  void ResetAspect() { aspect_ = 0; }

  Matrix4 worldToCamera() const;
  // Left-handed projection (view +z forward) to OpenGL clip space (depth -1..1).
  Matrix4 projection() const;

  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  // The ray from the near plane through the screen point (x, y).
  Ray ScreenPointToRay(const Vector2& screen) const;
  Ray ViewportPointToRay(const Vector2& viewport) const;
  // The world point at screen (x, y) and `z` metres in front of the camera.
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  float aspect_ = 0;
  bool isMain_ = false;
};

}  // namespace engine
