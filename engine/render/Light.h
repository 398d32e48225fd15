#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class LightType { Directional, Point, Spot };

// A light source: directional lights shine along the entity's +z.
class Light : public Component {
 public:
  Light() = default;
  Light(const Light&) = default;

  LightType type = LightType::Directional;
  Color color = Color::White();
  float intensity = 1.0f;
  float range = 10.0f;      // point and spot lights, metres
  float spotAngle = 30.0f;  // full cone angle, degrees
  bool shadows = false;

  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace engine
