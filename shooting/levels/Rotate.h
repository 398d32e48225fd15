#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

enum class AsixRotate : int { x = 0, y = 1, z = 2 };

// A plain spinner: 100 degrees a second about one world axis, from the angles it starts with.
class Rotate : public engine::Component {
 public:
  // The world Euler angles kept.
  engine::Vector3 angle{0, 0, 0};
  AsixRotate rotAsix = AsixRotate::y;

  void OnFirstFrame() override;
  void Update() override;
};
