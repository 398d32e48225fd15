#pragma once

#include "engine/core/Component.h"

// Turns `speed` degrees a second about its up direction: the world vector applied as an axis of
// its own coordinates.
class RotateBow : public engine::Component {
 public:
  float speed = 30;

  void Update() override;
};
