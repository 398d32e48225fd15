#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// A keyboard stepper: A steps the goal `spacing` along +x, D along -x; the object walks to the
// goal at `speed` units a second.
class Move : public engine::Component {
 public:
  float speed = 1.5f;
  float spacing = 1;
  // The goal (world position).
  engine::Vector3 pos{0, 0, 0};

  void OnFirstFrame() override;
  void Update() override;
};
