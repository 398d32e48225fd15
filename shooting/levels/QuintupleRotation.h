#pragma once

#include "engine/core/Component.h"

// Spins about its local Z at `speed` degrees a second.
class QuintupleRotation : public engine::Component {
 public:
  float angle = 0;
  float speed = 0;

  void Update() override;
};
