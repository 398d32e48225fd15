#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

// Flips its objects in turn: the one flipped before turns back, the next one flips up. The first
// stands flipped from the start.
class ShotAction : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Entity>> RoObj;
  int index = 0;
  // The object flipped last.
  engine::Ref<engine::Entity> object;

  void RotateObj();

  void OnFirstFrame() override { RotateObj(); }
};
