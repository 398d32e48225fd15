#pragma once

#include "engine/core/Component.h"

// Removes its object 3 s of game time after the object first becomes active (short-lived effects).
class DestroySelf : public engine::Component {
 public:
  static constexpr float kLifetime = 3.0f;
  DestroySelf() = default;
  DestroySelf(const DestroySelf&) = default;
  void OnFirstFrame() override;
};
