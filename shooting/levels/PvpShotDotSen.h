#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// Registers the score dots under ShotDot: each named with its score.
class PvpShotDotSen : public engine::Component {
 public:
  engine::Ref<engine::Transform> ShotDot;

  // A dot whose name is not a whole number is skipped (logged).
  void OnCreate() override;
};
